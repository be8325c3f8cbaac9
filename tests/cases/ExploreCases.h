// The runs the explorer's tests explore, on the reference model's
// conditions, and what they read back.
#pragma once

#include <QBuffer>
#include <QHash>
#include <QList>
#include <QString>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "CaseFile.h"
#include "Csv.h"
#include "PathTable.h"

namespace korvan::test {

inline void setAll(Case& c, std::initializer_list<std::pair<const char*, double>> values)
{
    for (const auto& [key, value] : values)
        c.set(QString::fromLatin1(key), CaseValue::fromNumber(value));
}

// The conditions of the reference model's runs: 20 oC, 101.3 kPa, 500 kPa
// gauge, recycle and raw water at 90 % oxygen saturation.
inline void conditions(Case& c)
{
    setAll(c, {{"temperature_C", 20},
               {"atmospheric_pressure_kPa", 101.3},
               {"saturator_pressure_kPa", 500},
               {"recycle_oxygen_saturation_pct", 90},
               {"raw_water_oxygen_saturation_pct", 90}});
}

// A design on loadings 10, 20, 30 kg/(m2 s): 1000 m3/h on 2 saturators, 10 %
// recycle, packing a 100 m2/m3, dp 25 mm, sigc 0.033; 1500 mm deep (RecZL)
// or 80 % efficient (RecnsL).
inline Case design(PathCode path)
{
    Case c;
    c.road = Road::Design;
    c.path = path;
    conditions(c);
    setAll(c, {{"raw_water_flow_m3_h", 1000},
               {"recycle_ratio_pct", 10},
               {"saturators", 2},
               {"specific_area_m2_m3", 100},
               {"nominal_packing_size_mm", 25},
               {"critical_surface_tension_kg_s2", 0.033}});
    if (path == PathCode::RecZL)
        setAll(c, {{"packing_depth_mm", 1500}});
    else
        setAll(c, {{"efficiency_pct", 80}});
    c.setCase(QStringLiteral("hydraulic_loading_kg_m2s"), 0, CaseValue::fromNumber(10));
    c.setCase(QStringLiteral("hydraulic_loading_kg_m2s"), 1, CaseValue::fromNumber(20));
    c.setCase(QStringLiteral("hydraulic_loading_kg_m2s"), 2, CaseValue::fromNumber(30));
    return c;
}

// A measured analysis at the same conditions: 10 % recycle, 60 mL/L of
// precipitated air, 12 mg/L of dissolved oxygen.
inline Case measured(double temperature = 20)
{
    Case c;
    c.road = Road::Analysis;
    c.method = AnalysisMethod::Measured;
    conditions(c);
    setAll(c, {{"temperature_C", temperature},
               {"recycle_ratio_pct", 10},
               {"precipitated_air_mL_L", 60},
               {"dissolved_oxygen_mg_L", 12}});
    return c;
}

// The saturator the measurement was taken on: 5 m3/h through 0.5 m, 1500 mm
// of packing a 100 m2/m3, dp 25 mm, sigc 0.033.
inline std::vector<CaseEntry> packing()
{
    return {{QStringLiteral("flow_per_saturator_m3_h"), {CaseValue::fromNumber(5)}},
            {QStringLiteral("saturator_diameter_m"), {CaseValue::fromNumber(0.5)}},
            {QStringLiteral("packing_depth_mm"), {CaseValue::fromNumber(1500)}},
            {QStringLiteral("specific_area_m2_m3"), {CaseValue::fromNumber(100)}},
            {QStringLiteral("nominal_packing_size_mm"), {CaseValue::fromNumber(25)}},
            {QStringLiteral("critical_surface_tension_kg_s2"), {CaseValue::fromNumber(0.033)}}};
}

inline bool near(double a, double b) { return std::fabs(a - b) <= 1e-11 * std::fabs(b); }

// The table's rows by column name.
inline QList<QHash<QString, QString>> tableRows(const QByteArray& text)
{
    QList<QHash<QString, QString>> rows;
    QByteArray bytes = text;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    csv::Reader reader(buffer);
    csv::Record header, record;
    if (reader.next(header) != csv::Reader::Status::Record)
        return rows;
    while (reader.next(record) == csv::Reader::Status::Record) {
        QHash<QString, QString> row;
        for (std::size_t k = 0; k < header.size() && k < record.size(); ++k)
            row[QString::fromUtf8(header[k].data(), qsizetype(header[k].size()))] =
                QString::fromUtf8(record[k].data(), qsizetype(record[k].size()));
        rows << row;
    }
    return rows;
}

} // namespace korvan::test
