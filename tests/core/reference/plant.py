#!/usr/bin/env python3
"""Reference values of the plant figures, computed independently of the C++ code.

The runs are worked out again from their typed inputs with the relations of
reference.py, and the figures from their written relations, all in 50-digit
decimal arithmetic.  Run:  python3 plant.py
It prints, per run and case, the figures in the order of the program's table
of plant figures (nan where a figure is left out), the cross-check of an
AirnsL design over its saturator pressure, and the unit conversions against
the published factors.
"""
import os
import sys
from decimal import Decimal as D

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference as ref  # noqa: E402  (sets the precision to 50 digits)

G = D("9.80665")          # standard gravity, m/s2
RAIR = D("8.31432") / D("0.02896442")  # ISO 2533: R*/M, J/(kg K) = 287.05287...
K = D("1.4")
TN, PN = D("273.15"), D("101.325")   # normal conditions: 0 oC, 101.325 kPa
PI = ref.PI

FIGURES = ["recycle_ratio_pct", "recycle_flow_m3_h", "pump_head_m", "pump_hydraulic_power_kW",
           "pump_power_kW", "pump_energy_Wh_m3", "pump_energy_kWh_d", "air_to_saturator_mg_L",
           "air_to_saturator_kg_h", "air_to_saturator_kg_d", "free_air_Nm3_h",
           "compressor_work_kJ_kg", "compressor_power_kW", "compressor_energy_Wh_m3",
           "compressor_energy_kWh_d", "bubble_volume_mL_L", "bubble_volume_ppm",
           "bubble_number_per_mL", "air_to_solids", "energy_cost_per_m3", "energy_cost_per_year"]

DEFAULTS = dict(pump=D(70), losses=D(0), comp=D(60), d=D(40), tss=None, price=None)


def rho_air(T, p_kPa):
    return p_kPa * 1000 / (RAIR * T)


def figures(run, inputs):
    """run: TK, Pa, Psg, Psabs, rho, Rec, Cs, Ca, asup and, for a design, Q
    (m3/s); inputs as DEFAULTS."""
    x = dict(DEFAULTS, **inputs)
    f = {}
    Rec, rho = run["Rec"], run["rho"]
    f["recycle_ratio_pct"] = Rec * 100
    dp = (run["Psg"] + x["losses"]) * 1000           # Pa
    H = dp / (rho * G)
    f["pump_head_m"] = H
    # Energy per m3 of raw water: the shaft work on the Rec m3 of recycle.
    pump_J_m3 = rho * G * H * Rec / (x["pump"] / 100)
    f["pump_energy_Wh_m3"] = pump_J_m3 / 3600
    air_kg_m3 = Rec * (run["Cs"] - run["Ca"]) / 1000
    f["air_to_saturator_mg_L"] = air_kg_m3 * 1000
    e = (K - 1) / K
    w = K / (K - 1) * RAIR * run["TK"] * (ref.power(run["Psabs"] / run["Pa"], e) - 1)
    f["compressor_work_kJ_kg"] = w / 1000
    comp_J_m3 = air_kg_m3 * w / (x["comp"] / 100)
    f["compressor_energy_Wh_m3"] = comp_J_m3 / 3600
    phi = run["asup"] / rho_air(run["TK"], run["Pa"])    # mL/L
    f["bubble_volume_mL_L"] = phi
    f["bubble_volume_ppm"] = phi * 1000
    d_m = x["d"] / D(10) ** 6
    f["bubble_number_per_mL"] = 6 * (phi / 1000) / (PI * d_m ** 3) / D(10) ** 6
    if x["tss"] is not None:
        f["air_to_solids"] = run["asup"] / x["tss"]
    if x["price"] is not None:
        f["energy_cost_per_m3"] = (pump_J_m3 + comp_J_m3) / 3600 / 1000 * x["price"]
    if "Q" in run:
        Q = run["Q"]
        Qr = Rec * Q
        f["recycle_flow_m3_h"] = Qr * 3600
        hyd = rho * G * H * Qr
        f["pump_hydraulic_power_kW"] = hyd / 1000
        f["pump_power_kW"] = pump_J_m3 * Q / 1000
        f["pump_energy_kWh_d"] = pump_J_m3 * Q * 24 / 1000
        air = air_kg_m3 * Q
        f["air_to_saturator_kg_h"] = air * 3600
        f["air_to_saturator_kg_d"] = air * 86400
        f["free_air_Nm3_h"] = air / rho_air(TN, PN) * 3600
        f["compressor_power_kW"] = comp_J_m3 * Q / 1000
        f["compressor_energy_kWh_d"] = comp_J_m3 * Q * 24 / 1000
        if x["price"] is not None:
            f["energy_cost_per_year"] = f["energy_cost_per_m3"] * Q * 86400 * 365
    return f


def conditions(TC, Pa, Psg, fr):
    r = ref.solubility(TC, Pa, Psg, fr)
    ref.water(r)
    return r


def base(r):
    return dict(TK=r["TK"], Pa=r["Pa"], Psg=r["Psg"], Psabs=r["Psabs"], rho=r["rho"], Ca=r["Ca"])


def assumed(TC, Pa, Psg, fr, Rec, fQ, ns):
    r = conditions(TC, Pa, Psg, fr)
    r.update(Rec=D(Rec), fQ=D(fQ))
    CsO, CsN, Cs = ref.from_efficiency(r, D(ns))
    return [dict(base(r), Rec=r["Rec"], Cs=Cs, asup=ref.air_supplied(r, r["Rec"], CsO, CsN, Cs))]


def design(path, TC="20", Pa="101.3", Psg="500", fr="0.9", fQ="0.9", Q="1000", areq="8",
           Rec="0.1", ns="0.8", z="1.5", loadings=("10", "20", "30")):
    """A design on loadings (RecnsL, AirnsL, RecZL, AirZL) with the packing
    of reference.runs(); Q in m3/h."""
    r = conditions(TC, Pa, Psg, fr)
    r.update(fQ=D(fQ), Q=D(Q) / 3600, a=D(100), dp=D("0.025"), sigc=D("0.033"))
    air, depth = path.startswith("Air"), "Z" in path
    if air:
        r["areq"] = D(areq)
    else:
        r["Rec"] = D(Rec)
    out = []
    if not depth:
        CsO, CsN, Cs = ref.from_efficiency(r, D(ns))
        R = ref.recycle_for(r, CsO, CsN, Cs) if air else r["Rec"]
        asup = r["areq"] if air else ref.air_supplied(r, R, CsO, CsN, Cs)
        return [dict(base(r), Rec=R, Cs=Cs, asup=asup, Q=r["Q"])] * 3
    r["z"] = D(z)
    for L in loadings:
        L = D(L)
        aw = ref.wetted(r, L)
        kLO, kLN = ref.film(r, L, aw)
        CsO, CsN, Cs = ref.from_depth(r, L, kLO, kLN, aw)
        R = ref.recycle_for(r, CsO, CsN, Cs) if air else r["Rec"]
        asup = r["areq"] if air else ref.air_supplied(r, R, CsO, CsN, Cs)
        out.append(dict(base(r), Rec=R, Cs=Cs, asup=asup, Q=r["Q"]))
    return out


def row(f):
    return ", ".join(f"{f[k]:.17E}" if k in f else "nan" for k in FIGURES)


RUNS = [
    # name, runs, the engineer's inputs
    ("Assumed", assumed(20, "101.3", 500, "0.9", "0.1", "0.9", "0.8"),
     dict(tss=D(250), price=D("0.12"))),
    ("AssumedCold", assumed(8, "95", 350, "0.8", "0.12", "0.7", "0.9"), {}),
    ("AirnsL", design("AirnsL"),
     dict(pump=D(75), losses=D(50), comp=D(55), d=D(60), tss=D(150), price=D("0.2"))),
    ("RecZL", design("RecZL"), {}),
    ("AirZL", design("AirZL"), dict(pump=D(100), comp=D(100), d=D(10), tss=D(400), price=D(0))),
]


def cross_check():
    """An AirnsL design for 8 mg/L at 90 % efficiency, pump 70 %, no losses,
    compressor 60 %, over the saturator pressure, at 20 oC, 101.3 kPa,
    recycle and raw water at 90 % oxygen saturation."""
    print("Cross-check AirnsL, areq 8, ns 90 %, 20 oC, 101.3 kPa, fr = fQ = 90 %:")
    for Psg in [300, 400, 500, 600, 700]:
        c = design("AirnsL", Psg=str(Psg), ns="0.9")[0]
        f = figures(c, {})
        print(f"  {Psg} kPa: recycle {f['recycle_ratio_pct']:.2f} %  pump {f['pump_energy_Wh_m3']:.2f} Wh/m3"
              f"  compressor {f['compressor_energy_Wh_m3']:.3f} Wh/m3  bubbles {f['bubble_volume_ppm']:.0f} ppm")
    print(f"  6.7 mg/L at 20 oC, 101.325 kPa: {D('6.7') / rho_air(D('293.15'), PN) * 1000:.1f} ppm")


# The conversions, each from the units' definitions (NIST SP 811, Appendix B;
# NIST Handbook 44, Appendix C), as the US customary value of 1 SI unit.
FT, IN = D("0.3048"), D("0.0254")
GAL = 231 * IN ** 3
LB = D("0.45359237")
LBF = LB * G
CONVERSIONS = [
    ("Pressure kPa -> psi", 1000 / (LBF / IN ** 2)),
    ("Flow m3/h -> gpm", 1 / (60 * GAL)),
    ("Power kW -> hp", 1000 / (550 * FT * LBF)),
    ("SpecificEnergy Wh/m3 -> kWh/Mgal", 1000 * GAL),
    ("gpm/ft2 in m/h", GAL * 60 / FT ** 2),
    ("Loading 1 kg/m2s at 20 oC -> gpm/ft2", 3600 / (conditions(20, "101.3", 500, "0.9")["rho"] * GAL * 60 / FT ** 2)),
]


if __name__ == "__main__":
    for name, runs, inputs in RUNS:
        print(f"Run {name}:")
        for c in runs:
            print("  {" + row(figures(c, inputs)) + "},")
    cross_check()
    print("Conversions:")
    for name, v in CONVERSIONS:
        print(f"  {name}: {v:.17E}")
