#include "PublishedWater.h"

#include <cmath>

namespace korvan::published {

namespace {
constexpr double kCriticalTemperature = 647.096; // K
constexpr double kCriticalPressure = 22064;      // kPa
constexpr double kCriticalDensity = 322;         // kg/m3
} // namespace

double waterDensity(double TC)
{
    const double a1 = -3.983035, a2 = 301.797, a3 = 522528.9, a4 = 69.34881, a5 = 999.974950;
    return a5 * (1 - (TC + a1) * (TC + a1) * (TC + a2) / (a3 * (TC + a4)));
}

double wagnerPrussVapourPressure(double TC)
{
    const double T = TC + 273.15;
    const double v = 1 - T / kCriticalTemperature;
    const double sum = -7.85951783 * v + 1.84408259 * std::pow(v, 1.5) - 11.7866497 * std::pow(v, 3)
                       + 22.6807411 * std::pow(v, 3.5) - 15.9618719 * std::pow(v, 4)
                       + 1.80122502 * std::pow(v, 7.5);
    return kCriticalPressure * std::exp(kCriticalTemperature / T * sum);
}

double iapwsViscosity(double TK, double rho)
{
    const double t = TK / kCriticalTemperature, d = rho / kCriticalDensity;
    // The dilute-gas limit.
    const double mu0 = 100 * std::sqrt(t) / (1.67752 + 2.20462 / t + 0.6366564 / (t * t) - 0.241605 / (t * t * t));
    // The residual term: H[i][j] multiplies (1/t - 1)^i (d - 1)^j.
    static constexpr double H[6][7] = {
        {5.20094e-1, 2.22531e-1, -2.81378e-1, 1.61913e-1, -3.25372e-2, 0, 0},
        {8.50895e-2, 9.99115e-1, -9.06851e-1, 2.57399e-1, 0, 0, 0},
        {-1.08374, 1.88797, -7.72479e-1, 0, 0, 0, 0},
        {-2.89555e-1, 1.26613, -4.89837e-1, 0, 6.98452e-2, 0, -4.35673e-3},
        {0, 0, -2.57040e-1, 0, 0, 8.72102e-3, 0},
        {0, 1.20573e-1, 0, 0, 0, 0, -5.93264e-4},
    };
    double sum = 0, ti = 1;
    for (int i = 0; i < 6; ++i, ti *= 1 / t - 1) {
        double inner = 0, dj = 1;
        for (int j = 0; j < 7; ++j, dj *= d - 1)
            inner += H[i][j] * dj;
        sum += ti * inner;
    }
    const double mu1 = std::exp(d * sum);
    return mu0 * mu1 * 1e-6;
}

double iapwsSurfaceTension(double TK)
{
    const double tau = 1 - TK / kCriticalTemperature;
    return 0.2358 * std::pow(tau, 1.256) * (1 - 0.625 * tau);
}

} // namespace korvan::published
