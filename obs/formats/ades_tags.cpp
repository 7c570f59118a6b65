/*
 * Maps the text of an element or column name to its entry in a fixed table, for both the XML and
 * the PSV reader. The lookup is a binary search, so the table must stay in byte order, with
 * capitals before lowercase letters. The static_assert checks that order and the count at compile
 * time; a new name has to go in its sorted place and the count has to be raised with it.
 */
#include "obs/formats/ades_tags.h"

#include <algorithm>
#include <iterator>

namespace zelvanor {

namespace {

/// The element and group names of the IAU's Astrometry Data Exchange Standard, 2022 version.
// clang-format off
constexpr std::string_view kAdesTags[] = {
    "Location", "MPCID", "OffsetVal", "OpticalID", "OpticalRes", "OpticalResMag", "OpticalResiduals",
    "Photometry", "Precision", "RadarID", "RadarResiduals", "RadarValue", "ades", "aperture", "arrayScale",
    "artSat", "astCat", "astrometry", "band", "biasDec", "biasMag", "biasRA", "biasTime", "coinvestigators",
    "collaborators", "com", "comment", "ctr", "dec", "decStar", "delay", "deltaDec", "deltaRA",
    "deprecated", "design", "detector", "disc", "dist", "doppler", "exp", "fRatio", "filter", "fitOrder",
    "fltr", "frq", "fundingSource", "institution", "line", "localUse", "logSNR", "mag", "measurers", "mode",
    "mpcCode", "nStars", "name", "notes", "nucMag", "objectDetection", "obsBlock", "obsCenter",
    "obsContext", "obsData", "obsID", "obsSubID", "obsTime", "observatory", "observers", "occultation",
    "offset", "optical", "opticalResidual", "orbID", "orbProd", "pa", "permID", "photAp", "photCat",
    "photMod", "photProd", "photometry", "pixelScale", "pos1", "pos2", "pos3", "posCov11", "posCov12",
    "posCov13", "posCov22", "posCov23", "posCov33", "precDec", "precRA", "precTime", "prog", "provID", "ra",
    "raStar", "radar", "radarResidual", "rcv", "ref", "remarks", "resDec", "resDelay", "resDoppler",
    "resMag", "resRA", "rmsCorr", "rmsDec", "rmsDelay", "rmsDist", "rmsDoppler", "rmsFit", "rmsMag",
    "rmsPA", "rmsRA", "rmsTime", "seeing", "selAst", "selDelay", "selDoppler", "selPhot", "shapeOcc",
    "sigCorr", "sigDec", "sigDelay", "sigDoppler", "sigMag", "sigRA", "sigTime", "software", "stn",
    "subFmt", "subFrm", "submitter", "sys", "telescope", "trkID", "trkMPC", "trkSub", "trx", "uncTime",
    "vel1", "vel2", "vel3",
};
// clang-format on
static_assert(std::size(kAdesTags) == 146 && std::is_sorted(std::begin(kAdesTags), std::end(kAdesTags)));

}  // namespace

AdesTag find_ades_tag(std::string_view name) {
    // The search gives the first entry not less than the name, which need not be equal: "Stn"
    // lands on "ades" and so yields an empty tag. A name beyond "vel3" lands on the end, which
    // must be ruled out before the entry is read. The entry is returned and not the argument,
    // whose text may belong to a line that is soon overwritten.
    const auto* found = std::lower_bound(std::begin(kAdesTags), std::end(kAdesTags), name);
    return found != std::end(kAdesTags) && *found == name ? *found : AdesTag();
}

}  // namespace zelvanor
