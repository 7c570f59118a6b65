/*
 * Computes rough positions of the planets, Pluto and the Moon from short trigonometric series in
 * the centuries since J2000. The public function picks the method by body number: a constant and
 * cosine terms on each axis for Mercury to Neptune, Fourier series in the mean longitude for
 * Pluto, and periodic terms added to a mean motion for the Moon. The last two work in longitude,
 * latitude and distance, and are turned into a vector at the end. No state is kept between calls.
 */
#include "lib/bodies/planet_series.h"

#include <cmath>
#include <span>

#include "lib/bodies/body_numbers.h"

namespace zelvanor {
namespace {

/// Adds amplitude x cos(phase + rate x T) to one coordinate.
struct PeriodicTerm {
    Axis axis;
    double amplitude;  ///< AU
    double phase;      ///< radians
    double rate;       ///< radians per century
};

// The leading terms of VSOP87A (Bretagnon and Francou 1988, A&A 202, 309).

constexpr PeriodicTerm kBarycentreTerms[] = {
    {kAxisX, 0.99982928844, 1.75348568475, 628.30758499914},
    {kAxisX, 0.00835257300, 1.71034539450, 1256.61516999828},
    {kAxisX, 0.00010466628, 1.66722645223, 1884.92275499742},
    {kAxisY, 0.99989211030, 0.18265890456, 628.30758499914},
    {kAxisY, 0.00835292314, 0.13952878991, 1256.61516999828},
    {kAxisY, 0.00010466965, 0.09641690558, 1884.92275499742},
};

// The second rate is twice the first: its terms carry the uneven motion of an eccentric orbit,
// with an amplitude near half the semi-major axis times the eccentricity, 5.2 x 0.048 / 2 = 0.125.
constexpr PeriodicTerm kJupiterTerms[] = {
    {kAxisX, 5.19663470114, 0.59945082355, 52.96909650946},
    {kAxisX, 0.12593937922, 0.94911583701, 105.93819301892},
    {kAxisY, 5.19520046589, 5.31203162731, 52.96909650946},
    {kAxisY, 0.12592862602, 5.66160227728, 105.93819301892},
    {kAxisZ, 0.11823100489, 3.55844646343, 52.96909650946},
};

// Least-squares fits over the years 1300 to 2700 to the theory of Simon et al. 1994, A&A 282, 663.
// The rates are multiples of the mean motion, shifted by those of the long-period inequalities.

constexpr PeriodicTerm kMercuryTerms[] = {
    {kAxisX, 0.37552787, 4.39652018, 2608.79031416}, {kAxisX, 0.03825560, 1.16432492, 5217.58062831},
    {kAxisY, 0.37963245, 2.83771500, 2608.79031416}, {kAxisY, 0.03860275, 5.88687323, 5217.58062831},
    {kAxisZ, 0.04606906, 1.99193252, 2608.79031416},
};

// The orbit is almost a circle, and there are no terms at twice the rate. The phases of x and y
// differ by about pi / 2, which makes them cosine and sine of the same angle.
constexpr PeriodicTerm kVenusTerms[] = {
    {kAxisX, 0.72211583, 3.17568295, 1021.32855462},
    {kAxisY, 0.72324384, 1.60577516, 1021.32855462},
    {kAxisZ, 0.04281083, 0.26688432, 1021.32855462},
};

constexpr PeriodicTerm kMarsTerms[] = {
    {kAxisX, 1.51762861, 6.20408109, 334.06124267}, {kAxisX, 0.07073252, 0.25855602, 668.12248534},
    {kAxisY, 1.51562535, 4.63213709, 334.06124267}, {kAxisY, 0.07062975, 4.97272698, 668.12248534},
    {kAxisZ, 0.04901674, 3.76708547, 334.06124267},
};

// The rates 20.619 and 22.041 lie 0.7114 either side of the mean motion, which is five times
// Saturn's rate less twice Jupiter's. Together they vary the main wave slowly, over about 880
// years.
constexpr PeriodicTerm kSaturnTerms[] = {
    {kAxisX, 9.51652431, 0.87452841, 21.32990954}, {kAxisX, 0.26509391, 0.12423240, 42.65981909},
    {kAxisX, 0.06448458, 4.16565448, 20.61855484}, {kAxisX, 0.06313796, 0.73709797, 22.04126424},
    {kAxisY, 9.52967491, 5.58614025, 21.32990954}, {kAxisY, 0.26597385, 4.83553045, 42.65981909},
    {kAxisY, 0.06714004, 2.57138168, 20.61855484}, {kAxisY, 0.06402090, 5.45512526, 22.04126424},
    {kAxisZ, 0.41327008, 3.60295126, 21.32990954},
};

// Here the shift is 0.1484, twice Neptune's rate less that of Uranus, a period of some 4200 years;
// 22.434 is three times the mean motion.
constexpr PeriodicTerm kUranusTerms[] = {
    {kAxisX, 19.17450273, 5.48029436, 7.47815986}, {kAxisX, 0.45354231, 1.66914631, 14.95631971},
    {kAxisX, 0.13347726, 4.37453526, 7.62660713},  {kAxisX, 0.13576026, 3.42140148, 7.32971259},
    {kAxisX, 0.01622046, 4.16480207, 22.43447957}, {kAxisY, 19.17015422, 3.91039990, 7.47815986},
    {kAxisY, 0.45369260, 0.09838173, 14.95631971}, {kAxisY, 0.14988239, 1.87842936, 7.32971259},
    {kAxisY, 0.14077663, 2.76528995, 7.62660713},  {kAxisY, 0.01620145, 2.59587296, 22.43447957},
    {kAxisZ, 0.25864467, 2.60762140, 7.47815986},
};

// The same shift of 0.1484 as for Uranus, since the two planets disturb each other.
constexpr PeriodicTerm kNeptuneTerms[] = {
    {kAxisX, 30.06075814, 5.31163124, 3.81330356}, {kAxisX, 0.13007388, 3.56693248, 7.62660713},
    {kAxisX, 0.16468346, 0.17664039, 3.66485629},  {kAxisX, 0.15831377, 1.03113404, 3.96175083},
    {kAxisY, 30.06898012, 3.74024674, 3.81330356}, {kAxisY, 0.13067607, 1.99840344, 7.62660713},
    {kAxisY, 0.16485457, 4.91760995, 3.66485629},  {kAxisY, 0.16028338, 5.75388318, 3.96175083},
    {kAxisZ, 0.92860605, 1.44855412, 3.81330356},
};

struct PlanetSeries {
    Vec3 constant;
    std::span<const PeriodicTerm> terms;
};

/// Mercury to Neptune.
constexpr PlanetSeries kPlanetSeries[] = {
    {{-0.02622165, -0.11626264, -0.00707809}, kMercuryTerms},
    {{0.00484636, -0.00548996, -0.00035936}, kVenusTerms},
    {{0.00561144206, -0.02442699036, -1.086e-8}, kBarycentreTerms},
    {{-0.19491805, 0.08652859, 0.00660272}, kMarsTerms},
    {{-0.3666264232, -0.09363670616, 0.00859031952}, kJupiterTerms},
    {{0.04410493, -0.79782537, 0.01214003}, kSaturnTerms},
    {{1.34359808, -0.20994365, -0.01824717}, kUranusTerms},
    {{-0.27685302, -0.27981466, 0.01225352}, kNeptuneTerms},
};

/// The coefficients of sin kx and cos kx for k = 1, 2, 3.
struct FourierSeries {
    double constant;
    // Index k - 1 holds the coefficient for k.
    double sines[3];
    double cosines[3];
};

// Pluto's longitude (less x), latitude and distance, x being its mean longitude.
constexpr FourierSeries kPlutoLongitude = {
    -0.000032882003107573174,
    {-0.3455717885028358194, 0.015658116664512008, 0.010666562270270826},
    {0.346448816451963, -0.08647807992329812, 0.02113640848054937}};
constexpr FourierSeries kPlutoLatitude = {
    -0.06821163850485067,
    {-0.09517022102395784, 0.0615719347913662, -0.018339012208745377},
    {-0.2613606469317831249, 0.029195693194435945, 0.005718518934281862}};
// In AU. The sum runs from about 29.7 to 49.4 as x goes round, so Pluto is nearer than Neptune for
// a while.
constexpr FourierSeries kPlutoDistance = {
    40.7241346, {6.6865439, -1.1827535, 0.1593179}, {6.8951812, -0.0332538, -0.143889}};

// The leading terms of ELP-2000/82 (Chapront-Touze and Chapront 1983, A&A 124, 50).

struct LunarTerm {
    double longitude;  ///< radians, times the sine
    double distance;   ///< AU, times the cosine
    double rate;
    double phase;
};

// The first term is the ellipse: 0.1098 radians is 6.3 degrees of longitude, and -0.00014 AU is
// about 20,900 km, negative because the Moon is nearest when the cosine is 1.
constexpr LunarTerm kLunarTerms[] = {
    {0.10975981, -0.0001397435, 8328.69142695, 2.3555559},
    {0.02223597, -0.000024727, 7214.06286667, 1.75819228},
    {0.01148975, -0.0000197594, 15542.75429363, 4.11374817},
    {0.00372834, -0.0000038097, 16657.38285391, 4.7111118},
    {-0.00323088, 0.0000003268, 628.30195517, 6.24006013},
    {-0.00199547, -0.000000021, 16866.93231626, 3.25581047},
};

struct LunarLatitudeTerm {
    double latitude;  ///< radians, times the sine
    // Radians per century; a negative rate runs the angle backwards.
    double rate;
    double phase;
};

// The six amplitudes add up to 0.104 radians, so the latitude never passes 6 degrees.
constexpr LunarLatitudeTerm kLunarLatitudeTerms[] = {
    {0.08950261, 8433.46615813, 1.62790523}, {0.00489743, 16762.15758509, 3.98346113},
    {0.00484666, -104.77473118, 0.72765067}, {0.00302356, 7109.2881355, 2.48584294},
    {0.00096714, 15647.5290248, 3.38609751}, {0.00080758, -1219.40329146, 0.13028704},
};

Vec3 planet_position(const PlanetSeries& series, double centuries) {
    Vec3 position = series.constant;
    // For Venus at J2000, x is 0.0048 + 0.7221 cos(3.1757) = -0.7168 AU.
    for (const PeriodicTerm& term : series.terms)
        position[term.axis] += term.amplitude * std::cos(term.phase + term.rate * centuries);
    return position;
}

double evaluate(const FourierSeries& series, double x) {
    double sum = series.constant;
    for (int k = 1; k <= 3; ++k)
        sum += series.sines[k - 1] * std::sin(k * x) + series.cosines[k - 1] * std::cos(k * x);
    return sum;
}

Vec3 pluto_position(double centuries) {
    // The mean longitude gains 2.53 radians a century, one turn in about 248 years.
    const double x = 4.17063878056565 + 2.5300292836909803 * centuries;
    // The longitude series gives only the difference from x, so x is added back.
    return evaluate(kPlutoDistance, x) *
           vec3_from_polar(x + evaluate(kPlutoLongitude, x), evaluate(kPlutoLatitude, x));
}

Vec3 moon_position(double centuries) {
    // The mean rate is one turn in 27.32 days.
    double longitude = 3.8103410225905363 + 8399.686325872597 * centuries;
    // The mean distance, about 385,000 km.
    double distance = 0.00257356978544214;
    for (const LunarTerm& term : kLunarTerms) {
        const double argument = term.phase + term.rate * centuries;
        longitude += term.longitude * std::sin(argument);
        distance += term.distance * std::cos(argument);
    }
    double latitude = 0;
    for (const LunarLatitudeTerm& term : kLunarLatitudeTerms)
        latitude += term.latitude * std::sin(term.phase + term.rate * centuries);
    return distance * vec3_from_polar(longitude, latitude);
}

}  // namespace

Vec3 planet_low_precision(int body, double centuries) {
    // Pluto has no row in the table, so the range must end at Neptune.
    if (body >= kMercury && body <= kNeptune)
        return planet_position(kPlanetSeries[body - kMercury], centuries);
    if (body == kPluto)
        return pluto_position(centuries);
    return body == kMoon ? moon_position(centuries) : Vec3{};
}

}  // namespace zelvanor
