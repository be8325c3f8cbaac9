#!/usr/bin/env python3
"""Reference values for the core tests, computed independently of the C++ code.

Every formula is evaluated in 50-digit decimal arithmetic straight from its
written form (no rounding to doubles on the way), so the C++ results, which
carry extended-precision intermediates and store doubles, must agree with
these to a relative 1e-12 or so.  Run:  python3 reference.py
The printed values are the ones quoted in the tests; the inputs are listed
with each block.
"""
from decimal import Decimal as D, getcontext

getcontext().prec = 50
PI = D("3.1415926535897932384626433832795028841971693993751")


def power(x, e):
    if x <= 0:
        raise ArithmeticError("power of a base not above 0")
    return (D(e) * x.ln()).exp()


def solubility(TC, Pa, Psg, fr):
    r = {}
    T = D(TC); Pa = D(Pa); Psg = D(Psg); fr = D(fr)
    r["TK"] = TK = T + D("273.15")
    r["Psabs"] = Psabs = Pa + Psg
    r["HO"] = HO = D("0.497") * T + D("21.393")
    r["HN"] = HN = D("0.833") * T + D("45.672")
    f = (D("273.15") / TK) * (Pa / D("101.3"))
    r["CaOeq"] = CaOeq = (32 / HO) * D("9.3214") * f
    r["CaNeq"] = CaNeq = (28 / HN) * D("35.2786") * f
    r["Caeq"] = CaOeq + CaNeq
    r["CaO"] = CaO = CaOeq * fr
    r["Ca"] = CaO + CaNeq
    k = HN / HO
    r["ysO"] = ysO = D("0.209") * (D("0.791") * Pa * (k * fr - 1) + Psabs) / (Psabs * (D("0.791") * k + D("0.209")))
    r["ysN"] = ysN = 1 - ysO
    fs = (D("273.15") / TK) * (Psabs / D("101.3"))
    r["CsOeq"] = CsOeq = (32 / HO) * (D("44.6") * ysO) * fs
    r["CsNeq"] = CsNeq = (28 / HN) * (D("44.6") * ysN) * fs
    r["Cseq"] = CsOeq + CsNeq
    r.update(TC=T, Pa=Pa, Psg=Psg, fr=fr)
    return r


def water(r):
    T = r["TC"]
    r["rho"] = (D("999.84") + D("16.945") * T - D("0.007987") * T**2 - D("4.617E-5") * T**3) / (1 + D("0.01688") * T)
    r["vis"] = D("0.001787") - D("5.857E-5") * T + D("1.195E-6") * T**2 - D("1.115E-8") * T**3
    r["sig"] = D("0.075583") - D("1.3143E-4") * T - D("4.7617E-7") * T**2
    diffusivities(r)


def diffusivities(r):
    """Both models: the values at 298.15 K scaled with the temperature and
    inversely with the viscosity (8.904E-4 Pa s at 298.15 K)."""
    s = (r["TK"] / D("298.15")) * (D("8.904E-4") / r["vis"])
    r["DTO"] = D("2.5E-9") * s
    r["DTN"] = D("1.9E-9") * s


def wetted(r, L):
    a, sigc, sig, vis, rho = r["a"], r["sigc"], r["sig"], r["vis"], r["rho"]
    X = (D("-1.45") * power(sigc / sig, "0.75") * power(L / (a * vis), "0.1")
         * power(rho**2 * D("9.81") / (L**2 * a), "0.05") * power(L**2 / (rho * sig * a), "0.2"))
    return a * (1 - X.exp())


def film(r, L, aw):
    vis, rho, a, dp = r["vis"], r["rho"], r["a"], r["dp"]
    F = (D("0.0051") * power(vis * D("9.81") / rho, "0.3333333333333333")
         * power(L / (aw * vis), "0.6666666666666666") * power(a * dp, "0.4"))
    return F * power(rho * r["DTO"] / vis, "0.5"), F * power(rho * r["DTN"] / vis, "0.5")


def from_depth(r, L, kLO, kLN, aw):
    z, rho = r["z"], r["rho"]
    CsO = r["CsOeq"] - (r["CsOeq"] - r["CaO"]) / (z * rho * kLO * aw / L).exp()
    CsN = r["CsNeq"] - (r["CsNeq"] - r["CaNeq"]) / (z * rho * kLN * aw / L).exp()
    return CsO, CsN, CsO + CsN


def efficiency(r, Cs):
    return (Cs - r["Ca"]) / (r["Cseq"] - r["Ca"])


def from_efficiency(r, ns):
    CsO = ns * r["CsOeq"] + (1 - ns) * r["CaO"]
    CsN = ns * r["CsNeq"] + (1 - ns) * r["CaNeq"]
    return CsO, CsN, CsO + CsN


def air_supplied(r, Rec, CsO, CsN, Cs):
    Cmix = (Rec * CsO + r["fQ"] * r["CaOeq"]) / (Rec + 1)
    if Cmix < r["CaOeq"]:
        return Rec * (CsN - r["CaNeq"])
    return Rec * (Cs - r["Caeq"]) + r["CaOeq"] * (r["fQ"] - 1)


def recycle_for(r, CsO, CsN, Cs):
    fQ, areq = r["fQ"], r["areq"]
    if fQ == 1:
        return areq / (Cs - r["Caeq"])
    Rec = ((1 - fQ) * r["CaOeq"] + areq) / (Cs - r["Caeq"])
    if (Rec * CsO + fQ * r["CaOeq"]) / (1 + Rec) > r["CaOeq"]:
        return Rec
    return areq / (CsN - r["CaNeq"])


def show(title, r, names):
    print(title)
    for n in names:
        print(f"  {n:8s} = {r[n]:.17E}")


def analysis():
    r = solubility(20, "101.3", 500, "0.9")
    water(r)
    show("Analysis: TC 20, Pa 101.3, Psg 500, fr 0.9", r,
         ["TK", "Psabs", "HO", "HN", "CaOeq", "CaNeq", "Caeq", "CaO", "Ca", "ysO", "ysN",
          "CsOeq", "CsNeq", "Cseq", "rho", "vis", "sig", "DTO", "DTN"])
    r.update(Rec=D("0.1"), fQ=D("0.9"))
    a, p = assumed_and_predicted(r)
    show("Assumed: ns 0.8, Rec 0.1, fQ 0.9", a, ["CsO", "CsN", "Cs", "asup"])
    show("Predicted: qs 5 m3/h, D 0.5 m, z 1500 mm, a 100, dp 25 mm, sigc 0.033", p,
         ["L", "aw", "kLO", "kLN", "CsO", "CsN", "Cs", "ns", "asup"])
    return r


def assumed_and_predicted(r):
    """The assumed analysis (efficiency 80 %) and the predicted one (5 m3/h
    through a saturator of 0.5 m with 1500 mm of packing, a 100, dp 25 mm,
    sigc 0.033) of the conditions r with their Rec and fQ."""
    a = dict(r)
    a["CsO"], a["CsN"], a["Cs"] = from_efficiency(a, D("0.8"))
    a["asup"] = air_supplied(a, a["Rec"], a["CsO"], a["CsN"], a["Cs"])
    p = dict(r)
    p.update(qs=D(5) / 3600, D=D("0.5"), z=D("1.5"), a=D(100), dp=D("0.025"), sigc=D("0.033"))
    p["L"] = p["qs"] * p["rho"] / (D("0.78539816339744830963") * p["D"] ** 2)
    p["aw"] = wetted(p, p["L"])
    p["kLO"], p["kLN"] = film(p, p["L"], p["aw"])
    p["CsO"], p["CsN"], p["Cs"] = from_depth(p, p["L"], p["kLO"], p["kLN"], p["aw"])
    p["ns"] = efficiency(p, p["Cs"])
    p["asup"] = air_supplied(p, p["Rec"], p["CsO"], p["CsN"], p["Cs"])
    return a, p


def measured(r, typed, DO):
    m = dict(r)
    m["pw"] = vapour_pressure(m)
    m["pm"] = m["Pa"] - m["pw"]
    m["Vp"] = D(typed) * (1 - m["pw"] / m["Pa"])
    m["ap"] = (D("273.15") / m["TK"]) * (m["Vp"] * D("1.2929")) * (m["pm"] / D("101.3"))
    DOm = D(DO)
    t = m["CaOeq"]
    prev = None
    for k in range(20000):
        t += D("0.01")
        nsg = (t - m["CaO"]) / (m["CsOeq"] - m["CaO"])
        CsN = nsg * m["CsNeq"] + (1 - nsg) * m["CaNeq"]
        Crem = t + CsN - m["ap"] - DOm
        MO, MN, perO, perN, ratio = molar_masses(m)
        nO = (t - DOm) * perO
        nN = (CsN - Crem) * perN
        ymO = nO / (nO + nN)
        ymN = 1 - ymO
        CmNeq = (MN / m["HN"]) * gas_concentration(m, ymN, m["pm"])
        CmOeq = (MO / m["HO"]) * gas_concentration(m, ymO, m["pm"])
        CsO = (ymO / (1 - ymO)) * ratio * (CsN - CmNeq) + CmOeq
        nsn = (CsO - m["CaO"]) / (m["CsOeq"] - m["CaO"])
        cur = dict(trial=k + 1, t=t, nsg=nsg, ns=nsn, CsO=CsO, CsN=CsN, Cs=CsO + CsN, gap=nsn - nsg,
                   poles=(nO + nN > 0, 1 - ymO > 0))
        if abs(nsn - nsg) < D("0.001"):
            return "band", cur, m
        # A change of sign counts where the gas composition has no pole in
        # between, that is where neither of its denominators changed sign.
        if prev is not None and (prev["gap"] < 0) != (cur["gap"] < 0) and prev["poles"] == cur["poles"]:
            return "sign", (cur if abs(cur["gap"]) < abs(prev["gap"]) else prev), m
        prev = cur
    return "none", prev, m


def design(r):
    d = dict(r)
    d.update(fQ=D("0.9"), Q=D(1000) / 3600, NSat=D(2), a=D(100), dp=D("0.025"), sigc=D("0.033"))
    # RecnsL: Rec 10 %, ns 80 %, loadings 10, 20, 30.
    e = dict(d, Rec=D("0.1"), ns=D("0.8"))
    e["CsO"], e["CsN"], e["Cs"] = from_efficiency(e, e["ns"])
    e["asup"] = air_supplied(e, e["Rec"], e["CsO"], e["CsN"], e["Cs"])
    e["Qr"] = e["Q"] * e["Rec"]
    e["qs"] = e["Qr"] / e["NSat"]
    print("Design RecnsL: Q 1000 m3/h, NSat 2, Rec 0.1, ns 0.8, fQ 0.9, a 100, dp 25 mm, sigc 0.033")
    print(f"  asup     = {e['asup']:.17E}\n  qs       = {e['qs']:.17E}")
    for i, L in enumerate([D(10), D(20), D(30)], 1):
        DSat = (4 * e["qs"] * e["rho"] / (PI * L)).sqrt()
        aw = wetted(e, L)
        kLO, kLN = film(e, L, aw)
        zO = ((e["CsOeq"] - e["CaO"]) / (e["CsOeq"] - e["CsO"])).ln() * L / (e["rho"] * kLO * aw)
        zN = ((e["CsNeq"] - e["CaNeq"]) / (e["CsNeq"] - e["CsN"])).ln() * L / (e["rho"] * kLN * aw)
        z = D("0.209") * zO + D("0.791") * zN
        print(f"  case {i}: L {L}  DSat {DSat:.17E}  aw {aw:.17E}  z {z:.17E}")
    # AirZD: areq 8 mg/L, z 1500 mm, diameters 1.0, 1.5, 2.0 m.
    f = dict(d, areq=D(8), z=D("1.5"))
    DSat = [D("1.0"), D("1.5"), D("2.0")]
    L = [D(10), D(15), D(20)]
    passes = 0
    while True:
        passes += 1
        prev = list(L)
        res = []
        for i in range(3):
            aw = wetted(f, prev[i])
            kLO, kLN = film(f, prev[i], aw)
            CsO, CsN, Cs = from_depth(f, prev[i], kLO, kLN, aw)
            r_ = recycle_for(f, CsO, CsN, Cs)
            qs = f["Q"] * r_ / f["NSat"]
            L[i] = 4 * qs * f["rho"] / (PI * DSat[i] ** 2)
            res.append((Cs, efficiency(f, Cs), r_))
        if all(abs(L[i] - prev[i]) < D("0.1") for i in range(3)):
            break
    print(f"Design AirZD: areq 8, z 1500 mm, DSat 1.0 1.5 2.0, same water and packing; passes {passes}")
    for i in range(3):
        print(f"  case {i+1}: L {L[i]:.17E}  Lprev {prev[i]:.17E}  ns {res[i][1]:.17E}  r {res[i][2]:.17E}")


def Str(x, w, d):
    """Str(x:w:d): fixed notation, d decimals, right-aligned to w characters."""
    q = D(x).quantize(D(1).scaleb(-d), rounding="ROUND_HALF_EVEN")
    t = f"{q:.{d}f}"
    if t.startswith("-") and D(t) == 0:
        t = t[1:]
    return t.rjust(w)


def depth_for(e, L, aw, kLO, kLN):
    zO = ((e["CsOeq"] - e["CaO"]) / (e["CsOeq"] - e["CsO"])).ln() * L / (e["rho"] * kLO * aw)
    zN = ((e["CsNeq"] - e["CaNeq"]) / (e["CsNeq"] - e["CsN"])).ln() * L / (e["rho"] * kLN * aw)
    wO, wN = air_shares(e)
    return wO * zO + wN * zN


def design_screens():
    """The texts the design screens show for the runs of the design road tests:
    20 oC, 101.3 kPa, 500 kPa gauge, recycle water at 90 %, 1000 m3/h of raw
    water at 90 %; 2 saturators, packing a 100 m2/m3, dp 25 mm, sigc 0.033."""
    r = solubility(20, "101.3", 500, "0.9")
    water(r)
    print("Design conditions (screen texts):")
    for n, f, w, d in [("TK", 1, 6, 2), ("Psabs", 1, 5, 1), ("HO", 1, 4, 1), ("HN", 1, 4, 1),
                       ("CaOeq", 1, 4, 1), ("CaNeq", 1, 4, 1), ("Caeq", 1, 4, 1), ("CaO", 1, 4, 1),
                       ("Ca", 1, 4, 1), ("ysO", 100, 4, 1), ("ysN", 100, 4, 1),
                       ("CsOeq", 1, 5, 1), ("CsNeq", 1, 5, 1), ("Cseq", 1, 5, 1)]:
        print(f"  {n:6s} '{Str(r[n] * f, w, d)}'")
    d0 = dict(r, fQ=D("0.9"), Q=D(1000) / 3600, NSat=D(2), a=D(100), dp=D("0.025"), sigc=D("0.033"))
    # The fixed-efficiency paths: Rec 10 %, ns 80 %; loadings 10, 20, 30 or
    # diameters 1.0, 1.5, 2.0.
    e = dict(d0, Rec=D("0.1"), ns=D("0.8"))
    e["CsO"], e["CsN"], e["Cs"] = from_efficiency(e, e["ns"])
    e["asup"] = air_supplied(e, e["Rec"], e["CsO"], e["CsN"], e["Cs"])
    e["qs"] = e["Q"] * e["Rec"] / e["NSat"]
    common = f"qs '{Str(e['qs'] * 3600, 5, 1)}' CsO '{Str(e['CsO'], 5, 1)}' CsN '{Str(e['CsN'], 5, 1)}' Cs '{Str(e['Cs'], 5, 1)}' asup '{Str(e['asup'], 4, 1)}'"
    print("RecnsL, Rec 10, ns 80, L 10 20 30:", common)
    for L in [D(10), D(20), D(30)]:
        DSat = (4 * e["qs"] * e["rho"] / (PI * L)).sqrt()
        aw = wetted(e, L)
        kLO, kLN = film(e, L, aw)
        print(f"  L {L}: DSat '{Str(DSat, 4, 2)}' z '{Str(depth_for(e, L, aw, kLO, kLN) * 1000, 4, 0)}'")
    print("RecnsD, Rec 10, ns 80, DSat 1.0 1.5 2.0:", common)
    for DS in [D("1.0"), D("1.5"), D("2.0")]:
        L = 4 * e["qs"] * e["rho"] / (PI * DS ** 2)
        aw = wetted(e, L)
        kLO, kLN = film(e, L, aw)
        print(f"  DSat {DS}: L '{Str(L, 5, 1)}' z '{Str(depth_for(e, L, aw, kLO, kLN) * 1000, 4, 0)}'")
    # The fixed air requirement paths: areq 8 mg/L, ns 80 %.
    a = dict(d0, areq=D(8), ns=D("0.8"))
    a["Vreq"] = (a["areq"] / D("1.2929")) * (a["TK"] / D("273.15")) * (D("101.3") / a["Pa"])
    a["CsO"], a["CsN"], a["Cs"] = from_efficiency(a, a["ns"])
    a["Rec"] = recycle_for(a, a["CsO"], a["CsN"], a["Cs"])
    a["qs"] = a["Q"] * a["Rec"] / a["NSat"]
    print(f"Airns, areq 8 (Vreq '{Str(a['Vreq'], 4, 1)}'), ns 80: Rec '{Str(a['Rec'] * 100, 4, 1)}' qs '{Str(a['qs'] * 3600, 5, 1)}' Rec = {a['Rec']:.17E}")
    vz = dict(a, areq=D(0))
    print(f"  areq 0: Vreq '{Str(D(0), 4, 1)}'")
    for L in [D(10), D(20), D(30)]:
        DSat = (4 * a["qs"] * a["rho"] / (PI * L)).sqrt()
        aw = wetted(a, L)
        kLO, kLN = film(a, L, aw)
        print(f"  AirnsL L {L}: DSat '{Str(DSat, 4, 2)}' z '{Str(depth_for(a, L, aw, kLO, kLN) * 1000, 4, 0)}'")
    for DS in [D("1.0"), D("1.5"), D("2.0")]:
        L = 4 * a["qs"] * a["rho"] / (PI * DS ** 2)
        aw = wetted(a, L)
        kLO, kLN = film(a, L, aw)
        print(f"  AirnsD DSat {DS}: L '{Str(L, 5, 1)}' z '{Str(depth_for(a, L, aw, kLO, kLN) * 1000, 4, 0)}'")
    # The fixed recycle ratio, fixed depth paths: Rec 10 %, z 1500 mm.
    z = dict(d0, Rec=D("0.1"), z=D("1.5"))
    z["qs"] = z["Q"] * z["Rec"] / z["NSat"]
    print(f"RecZ, Rec 10, z 1500: qs '{Str(z['qs'] * 3600, 5, 1)}'")
    for name, sizes in [("RecZL L", [D(10), D(20), D(30)]), ("RecZD DSat", [D("1.0"), D("1.5"), D("2.0")])]:
        for x in sizes:
            if name.startswith("RecZL"):
                L, shown = x, f"DSat '{Str((4 * z['qs'] * z['rho'] / (PI * x)).sqrt(), 4, 2)}'"
            else:
                L = 4 * z["qs"] * z["rho"] / (PI * x ** 2)
                shown = f"L '{Str(L, 5, 1)}'"
            aw = wetted(z, L)
            kLO, kLN = film(z, L, aw)
            CsO, CsN, Cs = from_depth(z, L, kLO, kLN, aw)
            ns = efficiency(z, Cs)
            asup = air_supplied(z, z["Rec"], CsO, CsN, Cs)
            print(f"  {name} {x}: {shown} ns '{Str(ns * 100, 5, 1)}' CsO '{Str(CsO, 5, 1)}' CsN '{Str(CsN, 5, 1)}' Cs '{Str(Cs, 5, 1)}' asup '{Str(asup, 4, 1)}'")
    # The fixed air requirement, fixed depth paths: areq 8 mg/L, z 1500 mm.
    f = dict(d0, areq=D(8), z=D("1.5"))
    print("AirZL, areq 8, z 1500, L 10 20 30:")
    for L in [D(10), D(20), D(30)]:
        aw = wetted(f, L)
        kLO, kLN = film(f, L, aw)
        CsO, CsN, Cs = from_depth(f, L, kLO, kLN, aw)
        r_ = recycle_for(f, CsO, CsN, Cs)
        qs = f["Q"] * r_ / f["NSat"]
        DSat = (4 * qs * f["rho"] / (PI * L)).sqrt()
        print(f"  L {L}: qs '{Str(qs * 3600, 5, 1)}' DSat '{Str(DSat, 4, 2)}' ns '{Str(efficiency(f, Cs) * 100, 5, 1)}' CsO '{Str(CsO, 5, 1)}' CsN '{Str(CsN, 5, 1)}' Cs '{Str(Cs, 5, 1)}' r '{Str(r_ * 100, 4, 1)}'")
    DSat = [D("1.0"), D("1.5"), D("2.0")]
    L = [D(10), D(15), D(20)]
    while True:
        prev = list(L)
        res = []
        for i in range(3):
            aw = wetted(f, prev[i])
            kLO, kLN = film(f, prev[i], aw)
            CsO, CsN, Cs = from_depth(f, prev[i], kLO, kLN, aw)
            r_ = recycle_for(f, CsO, CsN, Cs)
            qs = f["Q"] * r_ / f["NSat"]
            L[i] = 4 * qs * f["rho"] / (PI * DSat[i] ** 2)
            res.append((qs, CsO, CsN, Cs, efficiency(f, Cs), r_))
        if all(abs(L[i] - prev[i]) < D("0.1") for i in range(3)):
            break
    print("AirZD, areq 8, z 1500, DSat 1.0 1.5 2.0:")
    for i in range(3):
        qs, CsO, CsN, Cs, ns, r_ = res[i]
        print(f"  DSat {DSat[i]}: qs '{Str(qs * 3600, 5, 1)}' L '{Str(L[i], 5, 1)}' Lprev {prev[i]:.6f} ns '{Str(ns * 100, 5, 1)}' CsO '{Str(CsO, 5, 1)}' CsN '{Str(CsN, 5, 1)}' Cs '{Str(Cs, 5, 1)}' r '{Str(r_ * 100, 4, 1)}'")
    return d0


def case_loading(p, given, x, i, out, texts):
    """The loading of case i at the common flow per saturator: x itself
    ("L"), or from the diameter x ("D"); the derived size and its text go to
    out and texts."""
    if given == "L":
        out[f"DSat{i}"] = DS = (4 * p["qs"] * p["rho"] / (PI * x)).sqrt()
        texts.append(Str(DS, 4, 2))
        return x
    out[f"L{i}"] = L = 4 * p["qs"] * p["rho"] / (PI * x ** 2)
    texts.append(Str(L, 5, 1))
    return L


def runs(model="classic"):
    """Whole runs of each analysis method (the published model's; the
    classic ones are analysis()'s) and design path as the run-function tests type them:
    20 oC, 101.3 kPa, 500 kPa gauge, recycle and raw water at 90 %,
    1000 m3/h on 2 saturators, packing a 100 m2/m3, dp 25 mm, sigc 0.033;
    recycle 10 % or air requirement 8 mg/L; efficiency 80 % or depth 1500 mm;
    loadings 10, 20, 30 kg/(m2 s) or diameters 1.0, 1.5, 2.0 m.  Printed as
    field = value pairs, and the texts of the derived case row."""
    r = conditions(model, 20, "101.3", 500, "0.9")
    tag = "" if model == "classic" else f" ({model})"
    if model != "classic":
        a, p = assumed_and_predicted(dict(r, Rec=D("0.1"), fQ=D("0.9")))
        print(f"Run Assumed{tag}:")
        print("  " + ", ".join(f"{{&G::{k}, {a[k]:.17E}}}" for k in ["Cseq", "CsO", "CsN", "Cs", "asup"]))
        print(f"Run Predicted{tag}:")
        print("  " + ", ".join(f"{{&G::{k}, {p[k]:.17E}}}"
                               for k in ["rho", "vis", "sig", "L", "aw", "kLO", "kLN", "Cs", "ns", "asup"]))
    # The measured method's air supplied, at recycle 10 %, raw water 90 %.
    how, c, m = measured(r, "60", "12")
    m.update(Rec=D("0.1"), fQ=D("0.9"))
    if model != "classic":
        print(f"Run Measured{tag}: stop by {how} at trial {c['trial']}")
        print("  " + ", ".join(f"{{&G::{k}, {v:.17E}}}" for k, v in
                               [("pw", m["pw"]), ("Vp", m["Vp"]), ("ap", m["ap"]), ("ns", c["ns"]),
                                ("CsO", c["CsO"]), ("CsN", c["CsN"]), ("Cs", c["Cs"])]))
    print(f"Run Measured{tag}: asup {air_supplied(m, m['Rec'], c['CsO'], c['CsN'], c['Cs']):.17E}")
    d0 = dict(r, fQ=D("0.9"), Q=D(1000) / 3600, NSat=D(2), a=D(100), dp=D("0.025"), sigc=D("0.033"))
    sizes = {"L": [D(10), D(20), D(30)], "D": [D("1.0"), D("1.5"), D("2.0")]}
    for path in ["RecnsL", "RecnsD", "RecZL", "RecZD", "AirnsL", "AirnsD", "AirZL", "AirZD"]:
        air, depth, given = path.startswith("Air"), "Z" in path, path[-1]
        out = {}
        texts = []
        p = dict(d0)
        if air:
            p["areq"] = D(8)
            out["Vreq"] = (p["areq"] / D("1.2929")) * (p["TK"] / D("273.15")) * (D("101.3") / p["Pa"])
        else:
            p["Rec"] = D("0.1")
        if not depth:
            p["ns"] = D("0.8")
            p["CsO"], p["CsN"], p["Cs"] = from_efficiency(p, p["ns"])
            if air:
                p["Rec"] = recycle_for(p, p["CsO"], p["CsN"], p["Cs"])
                out["Rec"] = p["Rec"]
            else:
                out["asup"] = air_supplied(p, p["Rec"], p["CsO"], p["CsN"], p["Cs"])
            p["qs"] = p["Q"] * p["Rec"] / p["NSat"]
            out.update(CsO=p["CsO"], CsN=p["CsN"], Cs=p["Cs"], qs=p["qs"])
            for i, x in enumerate(sizes[given], 1):
                L = case_loading(p, given, x, i, out, texts)
                aw = wetted(p, L)
                kLO, kLN = film(p, L, aw)
                out[f"z{i}"] = depth_for(p, L, aw, kLO, kLN)
        elif not air:
            p["z"] = D("1.5")
            p["qs"] = p["Q"] * p["Rec"] / p["NSat"]
            out["qs"] = p["qs"]
            for i, x in enumerate(sizes[given], 1):
                L = case_loading(p, given, x, i, out, texts)
                aw = wetted(p, L)
                kLO, kLN = film(p, L, aw)
                CsO, CsN, Cs = from_depth(p, L, kLO, kLN, aw)
                out[f"Cs{i}"] = Cs
                out[f"ns{i}"] = efficiency(p, Cs)
                out[f"asup{i}"] = air_supplied(p, p["Rec"], CsO, CsN, Cs)
        elif given == "L":
            p["z"] = D("1.5")
            for i, L in enumerate(sizes["L"], 1):
                aw = wetted(p, L)
                kLO, kLN = film(p, L, aw)
                CsO, CsN, Cs = from_depth(p, L, kLO, kLN, aw)
                r_ = recycle_for(p, CsO, CsN, Cs)
                qs = p["Q"] * r_ / p["NSat"]
                out[f"DSat{i}"] = DS = (4 * qs * p["rho"] / (PI * L)).sqrt()
                texts.append(Str(DS, 4, 2))
                out.update({f"Cs{i}": Cs, f"ns{i}": efficiency(p, Cs), f"r{i}": r_, f"qs{i}": qs})
        else:
            p["z"] = D("1.5")
            L = [D(10), D(15), D(20)]
            while True:
                prev = list(L)
                res = []
                for i in range(3):
                    aw = wetted(p, prev[i])
                    kLO, kLN = film(p, prev[i], aw)
                    CsO, CsN, Cs = from_depth(p, prev[i], kLO, kLN, aw)
                    r_ = recycle_for(p, CsO, CsN, Cs)
                    qs = p["Q"] * r_ / p["NSat"]
                    L[i] = 4 * qs * p["rho"] / (PI * sizes["D"][i] ** 2)
                    res.append((Cs, efficiency(p, Cs), r_, qs))
                if all(abs(L[i] - prev[i]) < D("0.1") for i in range(3)):
                    break
            for i in range(3):
                out.update({f"L{i+1}": L[i], f"Cs{i+1}": res[i][0], f"ns{i+1}": res[i][1],
                            f"r{i+1}": res[i][2], f"qs{i+1}": res[i][3]})
                texts.append(Str(L[i], 5, 1))
        print(f"Run {path}{tag}:")
        print("  " + ", ".join(f"{{&G::{k}, {v:.17E}}}" for k, v in out.items()))
        print("  texts " + ", ".join(f'"{t}"' for t in texts))


def explorer_sweep():
    """The explorer's temperature sweep of a fixed recycle ratio, fixed depth
    design on loadings (RecZL with the inputs of runs(): Rec 10 %, z 1500 mm,
    L 10, 20, 30) from 10 to 30 oC in 4 steps, and a fixed efficiency design
    on loadings (RecnsL, ns 80 %) over the loading of all three cases from 10
    to 30 kg/(m2 s) in 2 steps."""
    print("Explorer sweep RecZL temperature_C 10:30:4 (ns1 ns2 ns3 asup1 asup2 asup3):")
    for T in [D(10), D(15), D(20), D(25), D(30)]:
        p = solubility(T, "101.3", 500, "0.9")
        water(p)
        p.update(fQ=D("0.9"), Q=D(1000) / 3600, NSat=D(2), a=D(100), dp=D("0.025"), sigc=D("0.033"),
                 Rec=D("0.1"), z=D("1.5"))
        p["qs"] = p["Q"] * p["Rec"] / p["NSat"]
        ns, asup = [], []
        for L in [D(10), D(20), D(30)]:
            aw = wetted(p, L)
            kLO, kLN = film(p, L, aw)
            CsO, CsN, Cs = from_depth(p, L, kLO, kLN, aw)
            ns.append(efficiency(p, Cs))
            asup.append(air_supplied(p, p["Rec"], CsO, CsN, Cs))
        print(f"  {{{T}, {{{', '.join(f'{v:.17E}' for v in ns)}}}, {{{', '.join(f'{v:.17E}' for v in asup)}}}}},")
    print("Explorer sweep RecnsL hydraulic_loading_kg_m2s 10:30:2 (z of every case, mm):")
    p = solubility(20, "101.3", 500, "0.9")
    water(p)
    p.update(fQ=D("0.9"), Q=D(1000) / 3600, NSat=D(2), a=D(100), dp=D("0.025"), sigc=D("0.033"),
             Rec=D("0.1"), ns=D("0.8"))
    p["CsO"], p["CsN"], p["Cs"] = from_efficiency(p, p["ns"])
    p["qs"] = p["Q"] * p["Rec"] / p["NSat"]
    for L in [D(10), D(20), D(30)]:
        aw = wetted(p, L)
        kLO, kLN = film(p, L, aw)
        print(f"  {{{L}, {depth_for(p, L, aw, kLO, kLN) * 1000:.17E}}},")
    # The site calibration: the measured analysis (60 mL/L, DO 12 mg/L) of
    # analysis()'s conditions against the prediction of analysis() for its
    # saturator (qs 5 m3/h, D 0.5 m, z 1500 mm, a 100, dp 25 mm, sigc 0.033).
    r = solubility(20, "101.3", 500, "0.9")
    water(r)
    how, c, m = measured(r, "60", "12")
    q = dict(r, qs=D(5) / 3600, D=D("0.5"), z=D("1.5"), a=D(100), dp=D("0.025"), sigc=D("0.033"))
    L = q["qs"] * q["rho"] / (D("0.78539816339744830963") * q["D"] ** 2)
    aw = wetted(q, L)
    kLO, kLN = film(q, L, aw)
    ns_p = efficiency(q, from_depth(q, L, kLO, kLN, aw)[2])
    factor = (1 / (1 - c["ns"])).ln() / (1 / (1 - ns_p)).ln()
    print(f"Explorer calibration: measured ns {c['ns']:.17E} predicted ns {ns_p:.17E} factor {factor:.17E}")
    # Its band from the readings' own uncertainty: each corner of 60 ± 2 mL/L
    # and 12 ± 0.2 mg/L, as transfer units over the predicted.
    corners = [measured(r, v, o)[1]["ns"] for v in ["58", "62"] for o in ["11.8", "12.2"]]
    units = lambda ns: (1 / (1 - ns)).ln() / (1 / (1 - ns_p)).ln()
    print(f"  band from the readings: ns {min(corners):.17E}..{max(corners):.17E} "
          f"factor {units(min(corners)):.17E}..{units(max(corners)):.17E}")
    print(f"  conditions: L {L:.17E}")
    # The band of the measured efficiency +-2 points at 90 % against 85 %, and
    # at 98 % (its band reaches 100 %: no upper bound).
    for m_ns in [D("0.9"), D("0.98")]:
        f = lambda ns: (1 / (1 - ns)).ln() / (1 / (1 - D("0.85"))).ln()
        hi = f(m_ns + D("0.02")) if m_ns + D("0.02") < 1 else "none"
        print(f"  +-2 points at {m_ns} against 0.85: factor {f(m_ns):.17E} low {f(m_ns - D('0.02')):.17E} high {hi}")


def published_relations(TC):
    """The published relations, written out here on their own: Benson &
    Krause 1984 oxygen (fresh water, mg/L from moist air at 1 atm, as APHA
    4500-O quotes it) with their vapour pressure, Hamme & Emerson 2004
    nitrogen (umol/kg, salinity 0, Table 4), Tanaka et al. 2001 density."""
    t = D(TC); T = t + D("273.15"); atm = D("101.325")
    pw = (D("11.8571") - D("3840.70") / T - D("216961") / T**2).exp() * atm
    O_air = (D("-139.34411") + D("1.575701E5") / T - D("6.642308E7") / T**2
             + D("1.243800E10") / T**3 - D("8.621949E11") / T**4).exp()
    Ts = ((D("298.15") - t) / T).ln()
    N_umol = (D("6.42931") + D("2.92704") * Ts + D("4.32531") * Ts**2 + D("4.69149") * Ts**3).exp()
    rho = D("999.974950") * (1 - (t - D("3.983035"))**2 * (t + D("301.797")) / (D("522528.9") * (t + D("69.34881"))))
    return t, T, atm, pw, O_air, N_umol, rho


def published_solubility(TC, Pa, Psabs, fr):
    """The design check's figure from the published relations: each gas per
    kPa of its own partial pressure (the vapour subtracted from 1 atm), then
    the saturator's gas balance on the dry gas (air 20.9/79.1, argon as
    nitrogen; recycle at fr of its oxygen saturation)."""
    t, T, atm, pw, O_air, N_umol, rho = published_relations(TC)
    KO = O_air / (D("0.20946") * (atm - pw))
    KN = N_umol * D("28.0134") * rho / 10**6 / (D("0.780840") * (atm - pw))
    k = (KO / D("31.9988")) / (KN / D("28.0134"))
    Pad, Psd = D(Pa) - pw, D(Psabs) - pw
    ysO = D("0.209") * (D("0.791") * Pad * (k * D(fr) - 1) + Psd) / (Psd * (D("0.791") * k + D("0.209")))
    return {"pw": pw, "O_air": O_air, "N_umol": N_umol, "rho": rho, "ysO": ysO,
            "air": KO * ysO * Psd + KN * (1 - ysO) * Psd}


R_GAS = D("8.314462618")              # J/(mol K)
O2_MASS, N2_MASS = D("31.9988"), D("28.0134")  # g/mol
# The published model's air: oxygen, and nitrogen with the argon counted as
# nitrogen (the rest of the trace gases left out).
PUB_O2, PUB_N2AR = D("0.20946"), D("0.7902")
T_CRIT = D("647.096")


def wagner_pruss(T):
    """Saturation vapour pressure of water [kPa] at T [K], Wagner & Pruss
    1993: ln(p/pc) = (Tc/T)(a1 v + a2 v^1.5 + a3 v^3 + a4 v^3.5 + a5 v^4 + a6 v^7.5)."""
    v = 1 - T / T_CRIT
    a = ["-7.85951783", "1.84408259", "-11.7866497", "22.6807411", "-15.9618719", "1.80122502"]
    e = ["1", "1.5", "3", "3.5", "4", "7.5"]
    return (T_CRIT / T * sum(D(ai) * power(v, ei) for ai, ei in zip(a, e))).exp() * D("22064")


def iapws_viscosity(T, rho):
    """IAPWS R12-08, industrial form mu0 * mu1 [Pa s] at T [K], rho [kg/m3]."""
    t, d = T / T_CRIT, rho / 322
    mu0 = 100 * t.sqrt() / (D("1.67752") + D("2.20462") / t + D("0.6366564") / t**2 - D("0.241605") / t**3)
    H = {(0, 0): "0.520094", (1, 0): "0.0850895", (2, 0): "-1.08374", (3, 0): "-0.289555",
         (0, 1): "0.222531", (1, 1): "0.999115", (2, 1): "1.88797", (3, 1): "1.26613", (5, 1): "0.120573",
         (0, 2): "-0.281378", (1, 2): "-0.906851", (2, 2): "-0.772479", (3, 2): "-0.489837", (4, 2): "-0.257040",
         (0, 3): "0.161913", (1, 3): "0.257399", (0, 4): "-0.0325372", (3, 4): "0.0698452",
         (4, 5): "0.00872102", (3, 6): "-0.00435673", (5, 6): "-0.000593264"}
    mu1 = (d * sum(D(h) * (1 / t - 1)**i * (d - 1)**j for (i, j), h in H.items())).exp()
    return mu0 * mu1 * D("1E-6")


def iapws_surface_tension(T):
    """IAPWS R1-76 (2014) [N/m] at T [K]."""
    tau = 1 - T / T_CRIT
    return D("0.2358") * power(tau, "1.256") * (1 - D("0.625") * tau)


def published_conditions(TC, Pa, Psg, fr):
    """The published property model: the program's two gases, Henry's law and
    gas balance, with H = x (P0 - pw) M / (R T C*) from the 1-atm
    solubilities (x 0.20946 oxygen, 0.78084 nitrogen, P0 101325 Pa, pw by
    Wagner & Pruss), the gas pressures those of the dry gas, and the water
    by Tanaka, IAPWS R12-08 and R1-76.  Gas concentrations p / (R T)."""
    t, T, atm, _, O_air, N_umol, rho = published_relations(TC)
    Pa, Psg, fr = D(Pa), D(Psg), D(fr)
    r = dict(model="published", TC=t, TK=T, Pa=Pa, Psg=Psg, fr=fr, Psabs=Pa + Psg)
    pw = wagner_pruss(T)
    N_mg = N_umol * D("1E-6") * N2_MASS * rho
    r["HO"] = HO = D("0.20946") * (atm - pw) * 1000 * O2_MASS / (R_GAS * T * O_air)
    r["HN"] = HN = D("0.78084") * (atm - pw) * 1000 * N2_MASS / (R_GAS * T * N_mg)
    Pad, Psd = Pa - pw, r["Psabs"] - pw
    r["CaOeq"] = CaOeq = O2_MASS / HO * gas_concentration(r, PUB_O2, Pad)
    r["CaNeq"] = CaNeq = N2_MASS / HN * gas_concentration(r, PUB_N2AR, Pad)
    r["Caeq"] = CaOeq + CaNeq
    r["CaO"] = CaO = CaOeq * fr
    r["Ca"] = CaO + CaNeq
    k = HN / HO
    r["ysO"] = ysO = PUB_O2 * (PUB_N2AR * Pad * (k * fr - 1) + Psd) / (Psd * (PUB_N2AR * k + PUB_O2))
    r["ysN"] = ysN = 1 - ysO
    r["CsOeq"] = CsOeq = O2_MASS / HO * gas_concentration(r, ysO, Psd)
    r["CsNeq"] = CsNeq = N2_MASS / HN * gas_concentration(r, ysN, Psd)
    r["Cseq"] = CsOeq + CsNeq
    r["rho"] = rho
    r["vis"] = iapws_viscosity(T, rho)
    r["sig"] = iapws_surface_tension(T)
    diffusivities(r)
    return r


def conditions(model, TC, Pa, Psg, fr):
    """The solubilities and the water properties in either model."""
    if model == "published":
        return published_conditions(TC, Pa, Psg, fr)
    r = solubility(TC, Pa, Psg, fr)
    water(r)
    return r


# What the measured search and the design depths take from the model.
def published(r):
    return r.get("model") == "published"


def vapour_pressure(r):
    """At the measuring unit [kPa]: the program's own form, or Wagner & Pruss."""
    if published(r):
        return wagner_pruss(r["TK"])
    return (D("16.844") - D("4132.4") / (r["TC"] + D("238.4"))).exp()


def gas_concentration(r, y, p):
    """A share y of the gas at the dry pressure p [kPa], mol/m3: 44.6 mol/m3
    at 0 oC and 101.3 kPa in the classic model, p / (R T) in the published."""
    if published(r):
        return y * p * 1000 / (R_GAS * r["TK"])
    return D("44.6") * y * (D("273.15") / r["TK"]) * (p / D("101.3"))


def molar_masses(r):
    """MO, MN, and 1/MO, 1/MN, MO/MN as the measured search uses them."""
    if published(r):
        return O2_MASS, N2_MASS, 1 / O2_MASS, 1 / N2_MASS, O2_MASS / N2_MASS
    return D(32), D(28), D("0.03125"), D("0.0357142857142857"), D("1.1428571428571428571")


def air_shares(r):
    """The weights of the two gases' depths: the composition of the air."""
    if published(r):
        return PUB_O2 / (PUB_O2 + PUB_N2AR), PUB_N2AR / (PUB_O2 + PUB_N2AR)
    return D("0.209"), D("0.791")


def published_model():
    """The published model at 20 oC (and the saturator solubility at 5 and
    30 oC), 101.3 kPa, 500 kPa gauge, recycle 90 %; the published tables'
    points of its relations."""
    r = published_conditions(20, "101.3", 500, "0.9")
    show("Published conditions: TC 20, Pa 101.3, Psg 500, fr 0.9", r,
         ["HO", "HN", "CaOeq", "CaNeq", "Caeq", "CaO", "Ca", "ysO", "ysN",
          "CsOeq", "CsNeq", "Cseq", "rho", "vis", "sig", "DTO", "DTN"])
    for TC in [1, 5, 30]:
        p = published_conditions(TC, "101.3", 500, "0.9")
        print(f"  at {TC} oC: HO {p['HO']:.17E} HN {p['HN']:.17E} Cseq {p['Cseq']:.17E} vis {p['vis']:.17E}")
    print(f"  Wagner & Pruss 20/100 oC: {wagner_pruss(D('293.15')):.6f} {wagner_pruss(D('373.15')):.6f} kPa")
    print(f"  IAPWS viscosity 998 kg/m3 298.15 K: {iapws_viscosity(D('298.15'), D(998)) * 10**6:.6f} uPa s")
    print("  IAPWS surface tension 0.01/10/20/25/30/40/50/100 oC [mN/m]: "
          + " ".join(f"{iapws_surface_tension(D(t) + D('273.15')) * 1000:.2f}"
                     for t in ["0.01", 10, 20, 25, 30, 40, 50, 100]))
    print(f"  Tanaka 4/20 oC: {published_relations(4)[6]:.4f} {published_relations(20)[6]:.4f} kg/m3")
    print("  Benson & Krause 0/10/20/30 oC: "
          + " ".join(f"{published_relations(t)[4]:.3f}" for t in [0, 10, 20, 30]))


def published_cross_check():
    """Classic against published at 500 kPa gauge, fr 90 %, ns 90 %, recycle
    8 %, raw water 90 %, packing a 100, dp 25 mm, sigc 0.033 at 20 kg/(m2 s),
    in per cent of the published figure (35 oC lies outside the published
    model's range: there its equations are carried on)."""
    print("Cross-check classic/published - 1 [%] (TC: Cseq, asup, depth for 90 %):")
    for TC in [5, 20, 35]:
        row = []
        for model in ["classic", "published"]:
            r = conditions(model, TC, "101.3", 500, "0.9")
            r.update(Rec=D("0.08"), fQ=D("0.9"), ns=D("0.9"), a=D(100), dp=D("0.025"), sigc=D("0.033"))
            r["CsO"], r["CsN"], r["Cs"] = from_efficiency(r, r["ns"])
            aw = wetted(r, D(20))
            kLO, kLN = film(r, D(20), aw)
            row.append((r["Cseq"], air_supplied(r, r["Rec"], r["CsO"], r["CsN"], r["Cs"]),
                        depth_for(r, D(20), aw, kLO, kLN)))
        print(f"  {TC}: " + ", ".join(f"{(c / p - 1) * 100:+.2f}" for c, p in zip(*row)))


def henry_check():
    """The design check's Henry's-law comparison at 101.3 kPa, 500 kPa gauge,
    recycle 90 % saturated: the fits' Cseq against the published figure."""
    print("Henry check (TC, published air mg/L, fits Cseq mg/L, deviation %):")
    for TC in [5, 20, 30]:
        r = solubility(TC, "101.3", 500, "0.9")
        p = published_solubility(TC, "101.3", D("601.3"), "0.9")
        dev = (r["Cseq"] / p["air"] - 1) * 100
        print(f"  {{{TC}, {p['air']:.10f}, {r['Cseq']:.10f}, {dev:.6f}}},")
    inside = [t for t in range(0, 401)
              if abs(solubility(D(t) / 10, "101.3", 500, "0.9")["Cseq"]
                     / published_solubility(D(t) / 10, "101.3", "601.3", "0.9")["air"] - 1) <= D("0.05")]
    print(f"  within 5 %: {D(inside[0]) / 10}..{D(inside[-1]) / 10} oC, {len(inside)} tenths")
    print(f"  Benson & Krause oxygen 5/20/30 oC: "
          + ", ".join(f"{published_solubility(t, '101.3', '601.3', '0.9')['O_air']:.4f}" for t in [5, 20, 30]))


if __name__ == "__main__":
    r = analysis()
    # A typical reading, one that gives an efficiency above 1, one whose two
    # efficiencies step over the band between two trials, and one whose DO
    # reading lies far above any saturation (its stop is at some 400 %).
    for typed, DO in [("60", "12"), ("100", "12"), ("2", "10"), ("30", "99.9")]:
        how, c, m = measured(r, typed, DO)
        print(f"Measured: typed volume {typed} mL/L, DO {DO} mg/L: stop by {how} at trial {c['trial']}")
        print(f"  pw {m['pw']:.17E}  pm {m['pm']:.17E}  Vp {m['Vp']:.17E}  ap {m['ap']:.17E}")
        print(f"  ns {c['ns']:.17E}  nsg {c['nsg']:.17E}  CsO {c['CsO']:.17E}  CsN {c['CsN']:.17E}  Cs {c['Cs']:.17E}")
    design(r)
    design_screens()
    runs()
    explorer_sweep()
    henry_check()
    published_model()
    runs("published")
    published_cross_check()
