#pragma once
// The lubricant film check: the isothermal minimum elastohydrodynamic film (Hamrock and Dowson,
// elliptical contact) at the inner-race contact of the most heavily loaded ball, the film-to-finish
// ratio lambda, its L10 life factor and comment, and the smallest viscosity that gives lambda 3.
// Inches, pounds, seconds and psi; the outer ring stands still, the inner ring turns.
#include <array>
#include <optional>
#include <string>

namespace tmm::loadlife {

// (lambda, L10 life factor): lambda strictly increasing.
struct LambdaFactor {
    float lambda;
    float factor;
};
extern const std::array<LambdaFactor, 22> lubeLifeFactorTable;

// Ellipticity ratio k = a / b of the ball-to-inner-race contact (pitch diameter, ball diameter in
// inches, contact angle in radians, ball load in pounds). The modular-angle search is capped: a
// geometry for which it does not settle raises run-time error 5.
double ComputeInnerContactEllipse(double pitchDiameterIn, double ballDiameterIn, double contactAngleRad,
                                  double ballLoadLbf);

// The L10 life factor of lambda: 0.16 below the table, 3 from lambda 10 up, linear between rows.
void LookUpLambdaLifeFactor(double lambda, float& lubeLifeFactor);

// Kinematic viscosity in stokes of an entry in Saybolt seconds (ssu) or centistokes.
double KinematicViscosityStokes(float entry, bool ssu);

// The film-to-finish ratio as the window shows it: "0.000", or "0.000E+00" where that pattern would
// show more digits than the ratio holds (15: from 1E+12 up).
std::string LambdaText(double lambda);

// The expected surface condition at a film-to-finish ratio.
std::string LubeFilmComment(double lambda);

struct LubeFilmInputs {
    double ballDiameterIn = 0;
    double pitchDiameterIn = 0;
    double contactAngleRad = 0;
    double maxBallLoadLbf = 0;
    double innerSpeedRpm = 0;
    float specificGravity = 0;
    double viscosityStokes = 0;
};

struct LubeFilmResult {
    double sigmaIn = 0;    // composite roughness
    double gamma = 0;
    double rxIn = 0;       // rolling radius
    double k = 0;          // ellipticity ratio
    double filmIn = 0;     // minimum film h
    double lambda = 0;
    float lifeFactor = 0;
    std::string comment;
    std::optional<double> minViscosityStokes;  // the first 0.01-stoke step up to 20 giving lambda 3
};

LubeFilmResult ComputeLubeFilm(const LubeFilmInputs& in);

}  // namespace tmm::loadlife
