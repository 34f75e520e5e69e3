/*
 * Computes the lubricant film check for the most heavily loaded ball at its inner-race contact.
 * ComputeLubeFilm first derives the rolling geometry and the entrainment speed from the inputs. It
 * then gets the contact ellipticity from ComputeInnerContactEllipse, which searches a modular
 * angle using the elliptic integrals, and evaluates the film formula at the given viscosity.
 * Dividing the film by a fixed composite roughness gives lambda, and a scan over viscosities finds
 * the first one that reaches lambda 3. The life factor is a linear interpolation in
 * lubeLifeFactorTable, and the comment comes from fixed lambda bands.
 */
#include "loadlife/lube_film.h"

#include <cmath>

#include "runtime/errors.h"
#include "runtime/numbers.h"

namespace tmm::loadlife {

// Rows must stay in increasing lambda order, because the lookup interpolates between neighbouring
// rows. The last row sits at 10, where the lookup's own cap of 3 takes over.
const std::array<LambdaFactor, 22> lubeLifeFactorTable = {{
    {0.58788794f, 0.1640103f}, {0.6873909f, 0.24391276f}, {0.78610235f, 0.3238152f},
    {0.8926804f, 0.40161496f}, {1.0f, 0.51936597f},       {1.0527526f, 0.62029535f},
    {1.1818452f, 0.99457526f}, {1.276586f, 1.2342826f},   {1.3937694f, 1.4992224f},
    {1.5747657f, 1.7662648f},  {1.8100189f, 2.0038695f},  {1.9846524f, 2.1279285f},
    {2.1995666f, 2.248f},      {2.3878973f, 2.3297873f},  {3.0854523f, 2.518f},
    {3.964238f, 2.6515f},      {5.0067797f, 2.7503266f},  {5.993778f, 2.8134074f},
    {6.99326f, 2.8701804f},    {8.020779f, 2.920645f},    {9.081799f, 2.962699f},
    {10.0f, 3.0f},
}};

namespace {

constexpr double kPi = 3.14159265359;
constexpr double kModulus = static_cast<double>(29000000.0f);
constexpr double kPoisson = 0.25;
constexpr double kConformity = 0.53;

// Complete elliptic integrals K and E of modulus sin x by the trapezoid rule in 1000 strips.
void EllipticIntegrals(double x, double& K, double& E) {
    // Steps of π/2000 over 1000 strips span 0 to π/2, the full range of the complete integrals;
    // each strip averages the integrand at its two ends.
    const double w = kPi / 2000;
    const double s2 = std::sin(x) * std::sin(x);
    auto delta = [s2](double phi) { return std::sqrt(1 - s2 * std::sin(phi) * std::sin(phi)); };
    K = 0;
    E = 0;
    for (int j = 0; j < 1000; ++j) {
        const double a = delta(j * w), b = delta(j * w + w);
        K += w * (1 / a + 1 / b) / 2;
        E += w * (a + b) / 2;
    }
}

// Dimensionless film thickness H of the formula at speed parameter U, materials parameter G,
// load parameter W and ellipticity k.
double FilmFactor(double U, double G, double W, double k) {
    return 3.63 * std::pow(U, 0.68) * std::pow(G, 0.49) * (1 - std::pow(2.7183, -0.68 * k)) / std::pow(W, 0.073);
}

}  // namespace

double ComputeInnerContactEllipse(double dm, double D, double alpha, double Q) {
    const double rho11 = 1 / (D / 2), rho12 = rho11;
    // ri is half of the pitch diameter over cos α, less one ball diameter. The race's cross
    // curvature rho22 is negative, a concave groove of radius 0.53 D.
    const double ri = (dm / std::cos(alpha) - D) / 2;
    const double rho21 = 1 / ri;
    const double rho22 = 1 / (-kConformity * D);
    const double sumRho = rho11 + rho12 + rho21 + rho22;
    // fRho, the curvature difference, is the target value the elliptic function f must reach.
    const double fRho = (rho11 - rho12 + rho21 - rho22) / sumRho;

    // The search starts near zero with a step of π/2 and adds the step while f is below the
    // target. When f overshoots by more than 1e-5, it steps back, halves the step and advances
    // again. It stops once f lies between the target and 1e-5 above it.
    double x = 0.001, d = kPi / 2, K = 0, E = 0;
    for (int pass = 0;; ++pass) {
        // Each halving gains a binary digit; a search that has not settled by now never will.
        if (pass > 400) rt::Raise(5, "the contact ellipse has no solution");
        EllipticIntegrals(x, K, E);
        const double cot = std::cos(x) / std::sin(x);
        const double f = 1 - 2 * cot * cot * (K - E) / E;
        if (!std::isfinite(f) || !std::isfinite(fRho)) rt::Raise(5, "the contact ellipse has no solution");
        if (f < fRho) {
            x += d;
        } else if (f - fRho > 0.00001) {
            x -= d;
            d /= 2;
            x += d;
        } else {
            break;
        }
    }
    const double bStar = std::cbrt(2 * E * std::cos(x) / kPi);
    const double aStar = bStar / std::cos(x);
    const double sm = 2 * (4 * (1 - kPoisson * kPoisson) / kModulus);
    const double m = std::cbrt(3 * Q * sm / (8 * sumRho));
    return (aStar * m) / (bStar * m);
}

void LookUpLambdaLifeFactor(double lambda, float& factor) {
    const auto& t = lubeLifeFactorTable;
    // Below the first row (lambda about 0.588) the factor is fixed at 0.16, and from 10 up at 3. A
    // lambda that falls on a row takes that row's factor: lambda 1.0 gives 0.519.
    if (lambda < t.front().lambda) {
        factor = 0.16f;
        return;
    }
    if (lambda >= 10) {
        factor = 3;
        return;
    }
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].lambda <= lambda && lambda < t[i + 1].lambda) {
            factor = static_cast<float>(t[i].factor + (t[i + 1].factor - t[i].factor) * (lambda - t[i].lambda) /
                                                          (t[i + 1].lambda - t[i].lambda));
            return;
        }
    }
}

double KinematicViscosityStokes(float entry, bool ssu) {
    const double t = entry;
    // Centistokes divided by 100 give stokes. Saybolt seconds use one of two empirical lines split
    // at 100 s; for example, 150 SSU gives 0.0022·150 − 1.35/150 = 0.321 stokes.
    if (!ssu) return t / 100;
    return t > 100 ? 0.0022 * t - 1.35 / t : 0.00226 * t - 1.95 / t;
}

std::string LambdaText(double lambda) {
    return rt::Format(lambda, std::fabs(lambda) < 1e12 ? "0.000" : "0.000E+00");
}

std::string LubeFilmComment(double lambda) {
    // The bands are tested from the lowest up, so each bound is exclusive: lambda exactly 1.5 gets
    // the glazing comment, and exactly 3 gets the minimal-wear one.
    if (lambda < 1) return "Surface smearing or deformation, accompanied by wear on the rolling surfaces";
    if (lambda < 1.5) return "Surface distress may be accompanied by superficial surface pitting";
    if (lambda < 3) return "Some surface glazing can occur with eventual classical fatique failure";
    return "Minimal wear can be expected, long life, with eventual classical fatigue failure";
}

LubeFilmResult ComputeLubeFilm(const LubeFilmInputs& in) {
    LubeFilmResult r;
    // The composite roughness is fixed rather than taken from the inputs; it works out to about
    // 13.38e-6 inch.
    r.sigmaIn = 0.000001 * std::sqrt(std::pow(1.1 * 12, 2) + std::pow(1.1 * 2, 2));
    // The outer ring speed no is zero, so the cage turns at nc = 0.5(1 − γ)·ni, and omegaIc is the
    // inner ring's speed relative to the cage.
    const double Q = in.maxBallLoadLbf, ni = in.innerSpeedRpm, no = 0;
    const double D = in.ballDiameterIn, dm = in.pitchDiameterIn, alpha = in.contactAngleRad;
    const double rho = 0.03612729 * in.specificGravity;
    const double eModulus = kModulus / (1 - kPoisson * kPoisson);
    auto filmAt = [&](double nu, double u, double rx, double W, double k) {
        // The pressure-viscosity coefficient is derived from the viscosity passed in, so G changes
        // with every viscosity tried in the scan below.
        const double alphaP = 0.000774 * std::pow(nu / 10000, 0.163);
        const double G = alphaP * eModulus;
        // The viscosity is in stokes (cm²/s); dividing by 2.54² turns cm² into in², to match the
        // inch units used throughout.
        const double eta0 = rho / 386 * nu / (2.54 * 2.54);
        const double U = eta0 * u / (2 * eModulus * rx);
        return FilmFactor(U, G, W, k) * rx;
    };
    r.gamma = D * std::cos(alpha) / dm;
    r.rxIn = D / 2 * (1 - r.gamma);
    const double nc = 0.5 * ((1 - r.gamma) * ni + (1 + r.gamma) * no);
    const double omegaIc = 2 * kPi * std::fabs(ni - nc) / 60;
    const double omegaB = (dm / D) * 0.5 * (1 - r.gamma * r.gamma) * std::fabs(no - ni) * 6.28318530718 / 60;
    const double u = (dm / 2) * ((1 - r.gamma) * omegaIc + r.gamma * omegaB);
    // The ellipticity and the load parameter W depend only on the geometry and the ball load, so
    // they are computed once and reused for every viscosity tried.
    r.k = ComputeInnerContactEllipse(dm, D, alpha, Q);
    const double W = Q / (eModulus * r.rxIn * r.rxIn);
    r.filmIn = filmAt(in.viscosityStokes, u, r.rxIn, W, r.k);
    r.lambda = r.filmIn / r.sigmaIn;
    // The scan runs in steps of 0.01 stoke up to 20 stokes and keeps the first viscosity whose
    // film reaches 3σ. If none does, minViscosityStokes stays empty. A stopped inner ring gives u
    // = 0, hence zero film and no minimum viscosity.
    for (int step = 1; step <= 2000; ++step) {
        const double v = step * 0.01;
        if (filmAt(v, u, r.rxIn, W, r.k) >= 3 * r.sigmaIn) {
            r.minViscosityStokes = v;
            break;
        }
    }
    LookUpLambdaLifeFactor(r.lambda, r.lifeFactor);
    r.comment = LubeFilmComment(r.lambda);
    return r;
}

}  // namespace tmm::loadlife
