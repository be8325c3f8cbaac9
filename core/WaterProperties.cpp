#include "WaterProperties.h"

#include "Checked.h"

namespace korvan {

// The squares and cubes of the temperature are products, not powers: 0 °C is
// an ordinary temperature and must not meet a logarithm.

void calcrho(Global_Var& g)
{
    const Ext T = g.TC;
    commit({{g.rho, (999.84L + 16.945L * T - 0.007987L * (T * T) - 4.617E-5L * (T * T * T)) /
                        (1 + 0.01688L * T)}});
}

void calcvis(Global_Var& g)
{
    const Ext T = g.TC;
    commit({{g.vis, 0.001787L - 5.857E-5L * T + 1.195E-6L * (T * T) - 1.115E-8L * (T * T * T)}});
}

void calcsig(Global_Var& g)
{
    const Ext T = g.TC;
    commit({{g.sig, 0.075583L - 1.3143E-4L * T - 4.7617E-7L * (T * T)}});
}

void calcDT(Global_Var& g)
{
    const Ext TK = g.TK, vis = g.vis;
    // The reference diffusivities at 298.15 K, scaled with the absolute
    // temperature and inversely with the viscosity (8.904E-4 at 298.15 K).
    const Ext DTO = 2.5E-9L * (TK / 298.15L) * (8.904E-4L / vis);
    const Ext DTN = 1.9E-9L * (TK / 298.15L) * (8.904E-4L / vis);
    commit({{g.DTO, DTO}, {g.DTN, DTN}});
}

void runWaterProperties(Global_Var& g, PropertyModel model)
{
    const PropertySteps& p = propertySteps(model);
    p.density(g);
    p.viscosity(g);
    p.surfaceTension(g);
    calcDT(g);
}

} // namespace korvan
