/*
 * Gives a relative weight for how common known minor planets are at a semimajor axis and
 * inclination. A grid of printable characters holds the counts, and the lookup blends the four
 * grid points around the requested orbit, first along two neighbouring rows and then between them.
 * It keeps no state, and an orbit outside the grid weighs 0.
 */
#include <cmath>
#include <string_view>

#include "engine/initial/scoring.h"

namespace zelvanor {
namespace {

// Each row string must hold kColumns characters, because the lookup checks its indices against
// these constants and not against the strings.
constexpr int kRows = 30;
constexpr int kColumns = 60;
constexpr double kDegreesPerRow = 2;
constexpr double kColumnsPerAu = 10;

/// Inclination runs down from 0 to 60 degrees, and semimajor axis across from 0 to 6 AU; a value is its
/// character's distance from the blank. Rows 0, 1, 10, 20 and 29 are counts of catalogued objects. The rest
/// are interpolated, staying high up to about 14 degrees as the main belt does.
constexpr std::string_view kDensityTable[kRows] = {
    R"~(      ):GJLKLMLKLMMNOfnxtmnklkon_D?2.09XC)&))& &&&5HJ; & & &)~",
    R"~(      4?HKMOOOPOOOOQSpy~ywyxrprpbIC=>,?bM0,).0  ,,@QSC&  &  )~",
    R"~(      4?HKMOOOPOOOPRSox}vvxwqorpbIC<=,>aL0,).0  ,,@QSC&  &  )~",
    R"~(      3>GJLNNNONNOQSRlv{utwuomqobIC;<,=^I/,)-/ !+,?QSB%  &  )~",
    R"~(      2>FJKMNNONMOSUQisxrrusljonaHC::-<ZF/+*,/ "+,>QSB%  '  )~",
    R"~(      0=EIJMMMNMLOVXPepunospignnaHC88-:VB.+**. "*,<QSA$  '  )~",
    R"~(      /<DHIKMMMLKOY[O`lqjlqlecll`HC56.8P>-++)- $*,;QS@$  '  )~",
    R"~(      -;BGGJLLLKIP]^N[hmehnha^jk_GB33.6J9,*,', %),9QR?#  (  )~",
    R"~(      +:AFFIKKKJHP`bLUch_dkd\Ygj_GB00/4D3+*,%+ &(,7QR>"  (  )~",
    R"~(      (8?DDHJJIHFPefKO^cY`h_WTei^GB,-/1=-**-"* '',4QR<!  (  )~",
    R"~(      &7=CBFIIHGDPijIHX]R[dZQNbg]FB))0.5&)). ) )&,2QR;   )  )~",
    R"~(      &6;A@DGGFECNdeGFUYOW`VMI[aYD?().-3%((- ( (%+0MN8   (  )~",
    R"~(      &4:>?BDEEDBK`_EERULS[RJEU\TB;'(-+1%''+ ' '%*.IJ6   '  )~",
    R"~(      &38<=ABCCBAI\ZBDPQIOVOF@NVP@8&(+*/$&&* & &$(-EG3   &  )~",
    R"~(      &16:;?@AA@@FWU@BMMFKRKB<HPL>4%(*(-$%%( % %$'+AC0   %  )~",
    R"~(      &048:=>>@>?DRP>@JIBGNG>7AJH<1$(('*#$$' $ $#&)=?.   $  )~",
    R"~(      &/358;;<>=>BNJ<?GE?CIC;2:EC:.$'&&("$$& $ $"%'9;+   $  )~",
    R"~(      &-13699:<;=?JE:>DA<?D?7.4??8*#'%$&"##$ # #"$%57(   #  )~",
    R"~(      &,/14878:9<=E@7<B=9;@<3)-9;6'"'##$!""# " "!"$14%   "  )~",
    R"~(      &*..364698;:@:5:?967<80%'464#!&"!"!!!! ! !!!"-0#   !  )~",
    R"~(      &),,142476:8<539<53374,  .22  &              ),       )~",
    R"~(      %(++/3036487:327:32242+! ,11! %!             (+       )~",
    R"~(      %'))-2.252659225821121)! +/0! %!             ')       )~",
    R"~(      $&((+0,0313470136000//(" )./" $"             &(       )~",
    R"~(      #%'')/*/2/136.114.//-.'# (-.# ##             %'       )~",
    R"~(      #$%%(.(.1-/14-0.1---*,%# &+-# ##             $%       )~",
    R"~(      "#$$&-&-0+-03+0,/+,,(+$$ %*,$ "$             #$       )~",
    R"~(      !"##$+$+.**/1)/*-)++%)#% #)+% !%             "#       )~",
    R"~(      !!!!"*"*-((-0(/(+(**#(!% "'*% !%             !!       )~",
    R"~(           ) ),&&,.&.&)&)) & &  &)&  &                      )~",
};

// Both characters lose the blank's code before they are blended, so a blank counts as 0. The
// column may be at most kColumns - 2, since its right-hand neighbour is read too.
double density_along_row(int row, int column, double fraction) {
    return std::lerp(kDensityTable[row][column] - ' ', kDensityTable[row][column + 1] - ' ', fraction);
}

}  // namespace

double minor_planet_density(double semimajor_axis, double inclination) {
    // For 2.55 AU and 5 degrees, x is 25.5 and y is 2.5, so columns 25 and 26 of rows 2 and 3 each
    // contribute a quarter.
    const double x = semimajor_axis * kColumnsPerAu;
    const double y = inclination / kDegreesPerRow;
    // The limits stop one short of the grid so that row + 1 and column + 1 exist: axes must be
    // below 5.9 AU and inclinations below 58 degrees. The test is negated so that a NaN fails it
    // and never reaches the casts to int.
    if (!(x >= 0 && x < kColumns - 1 && y >= 0 && y < kRows - 1))
        return 0;
    const int column = static_cast<int>(x);
    const int row = static_cast<int>(y);
    return std::lerp(density_along_row(row, column, x - column),
                     density_along_row(row + 1, column, x - column), y - row);
}

}  // namespace zelvanor
