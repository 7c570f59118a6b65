// Systematic position errors of star catalogues (Farnocchia et al. 2015; Eggl et al. 2020).
//
// The table loads on first use: from the cache "biases.bin", else from the file that FCCT14_FILE
// names or "bias.dat", which is then cached. A damaged table counts as a missing one.
#pragma once

namespace zelvanor {

enum BiasStatus : int {
    kBiasFound = 0,
    kBiasUnknownCatalogue = -1,
    kBiasNoTable = -2,
};

struct CatalogueBias {
    BiasStatus status = kBiasFound;
    double ra = 0;  ///< arcsec on the sky; 0 unless found
    double dec = 0;
};

/// The bias of a catalogue (its letter) at a J2000 position in radians and a Julian Day.
CatalogueBias get_bias(double ra, double dec, char catalogue, double jd);

/// 2014 or 2018, the model of the table; kBiasNoTable without one.
int bias_model_year();

void release_bias_table();

}  // namespace zelvanor
