// Reading and writing case files: every refusal names the file, the key and
// the reason and gives no case; a case written and read back is the same
// case; saving replaces a file whole or not at all.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CaseFile.h"
#include "CaseRun.h"
#include "SchemaCheck.h"

#include <tuple>

using namespace korvan;

namespace {

// A complete assumed analysis, and one predicted, as a tool would write
// them; a test replaces a part of them.
const char* const assumed = R"({
  "format": "korvan-case", "version": 1, "road": "analysis", "method": "assumed",
  "project": {"name": "Waterworks North", "number": "1500", "designer": "A. Engineer"},
  "inputs": {"temperature_C": 20, "atmospheric_pressure_kPa": "101.3",
             "saturator_pressure_kPa": 500, "recycle_oxygen_saturation_pct": 90,
             "recycle_ratio_pct": 10,
             "raw_water_oxygen_saturation_pct": 90, "efficiency_pct": 80}
})";

const char* const airZD = R"({
  "format": "korvan-case", "version": 1, "road": "design", "path": "AirZD",
  "project": {"name": "", "number": "", "designer": ""},
  "inputs": {"temperature_C": 20, "atmospheric_pressure_kPa": 101.3,
             "saturator_pressure_kPa": 500, "recycle_oxygen_saturation_pct": 90,
             "raw_water_flow_m3_h": 1000, "raw_water_oxygen_saturation_pct": 90,
             "air_requirement_mg_L": 8, "packing_depth_mm": 1500, "saturators": 2,
             "saturator_diameter_m": [1, " 1.5 ", "2.0"], "specific_area_m2_m3": 100,
             "nominal_packing_size_mm": 25, "critical_surface_tension_kg_s2": 0.033}
})";

// The design with the engineer's plant inputs, every one given.
const char* const withPlant = R"({
  "format": "korvan-case", "version": 1, "road": "design", "path": "AirnsL",
  "project": {"name": "", "number": "", "designer": ""},
  "inputs": {"temperature_C": 20, "atmospheric_pressure_kPa": 101.3,
             "saturator_pressure_kPa": 500, "recycle_oxygen_saturation_pct": 90,
             "raw_water_flow_m3_h": 1000, "raw_water_oxygen_saturation_pct": 90,
             "air_requirement_mg_L": 8, "efficiency_pct": 90, "saturators": 2,
             "hydraulic_loading_kg_m2s": [20, 30, 40], "specific_area_m2_m3": 100,
             "nominal_packing_size_mm": 25, "critical_surface_tension_kg_s2": 0.033},
  "plant": {"pump_efficiency_pct": 65, "pump_losses_kPa": 35.5, "compressor_efficiency_pct": 100,
            "bubble_diameter_um": 50, "suspended_solids_mg_L": 250, "electricity_price_per_kWh": 0}
})";

QByteArray replaced(const char* text, const char* from, const char* to)
{
    QByteArray t(text);
    if (!t.contains(from))
        qFatal("fixture has no %s", from);
    return t.replace(from, to);
}

// The byte (counted from 1) where `marker` starts in `text`.
QString byteOf(const QByteArray& text, const QByteArray& marker)
{
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        qFatal("no %s", marker.constData());
    return QString::number(at + 1);
}

// Files the reader refuses, each with the key and the reason it names.
struct BadFile {
    const char* name;
    QByteArray text;
    QString key, reason;
};

// A file of the strict reader's table: the fixture with one part replaced,
// and the reason, whose "@" is the byte where `at` starts in the new text.
BadFile strictFile(const char* name, const char* fixture, const QByteArray& from, const QByteArray& to,
                   const QByteArray& at, const QString& key, const QString& reason)
{
    QByteArray text(fixture);
    if (!text.contains(from))
        qFatal("fixture has no %s", from.constData());
    text.replace(from, to);
    return {name, text, key, QString(reason).replace(u'@', byteOf(text, at))};
}

QList<BadFile> filesRefusedByKey()
{
    QList<BadFile> rows;
    rows.push_back({"unknown input", replaced(assumed, R"("efficiency_pct": 80)", R"("x_": 1)"), "inputs.x_",
                    "unknown key"});
    rows.push_back({"missing key", replaced(assumed, R"(, "efficiency_pct": 80)", ""),
                    "inputs.efficiency_pct", "missing"});
    rows.push_back(
        {"missing project", replaced(assumed, R"("number": "1500", )", ""), "project.number", "missing"});
    rows.push_back({"unknown top key",
                    replaced(assumed, R"("version": 1,)", R"("version": 1, "comment": "",)"), "comment",
                    "unknown key"});
    rows.push_back(
        {"doubled input",
         replaced(assumed, R"("temperature_C": 20,)", R"("temperature_C": 20, "temperature_C": 25,)"),
         "inputs.temperature_C", "key given twice"});
    rows.push_back(
        {"doubled in escapes",
         replaced(assumed, R"("temperature_C": 20,)", R"("temperature_C": 20, "temperature\u005fC": 25,)"),
         "inputs.temperature_C", "key given twice"});
    rows.push_back({"doubled top key",
                    replaced(assumed, R"("road": "analysis",)", R"("road": "design", "road": "analysis",)"),
                    "road", "key given twice"});
    rows.push_back(
        {"key of another method",
         replaced(assumed, R"("efficiency_pct": 80)", R"("efficiency_pct": 80, "packing_depth_mm": 1000)"),
         "inputs.packing_depth_mm", "not used by the assumed analysis"});
    rows.push_back({"key of the other road",
                    replaced(assumed, R"("efficiency_pct": 80)", R"("efficiency_pct": 80, "saturators": 2)"),
                    "inputs.saturators", "not used by the assumed analysis"});
    rows.push_back({"path on the analysis road",
                    replaced(assumed, R"("method": "assumed",)", R"("method": "assumed", "path": "RecnsL",)"),
                    "path", "not used by the analysis road"});
    rows.push_back({"a key of another path",
                    replaced(airZD, R"("saturators": 2,)", R"("saturators": 2, "recycle_ratio_pct": 10,)"),
                    "inputs.recycle_ratio_pct", "not used by the design path AirZD"});
    rows.push_back({"number as true", replaced(assumed, R"("temperature_C": 20)", R"("temperature_C": true)"),
                    "inputs.temperature_C",
                    "must be a number or a text that reads as a number, not true or false"});
    rows.push_back({"road as number", replaced(assumed, R"("road": "analysis")", R"("road": 1)"), "road",
                    "must be a text, not a number"});
    rows.push_back({"unknown model",
                    replaced(assumed, R"("method": "assumed",)", R"("method": "assumed", "model": "newest",)"),
                    "model", R"(unknown model "newest" ("classic" or "published"))"});
    for (const auto& [name, from, to, key, reason] :
         {std::tuple{"plant efficiency 0", R"("pump_efficiency_pct": 65)", R"("pump_efficiency_pct": 0)",
                     "plant.pump_efficiency_pct", "The pump efficiency must be greater than 0 % and at most 100 %"},
          std::tuple{"plant efficiency over 100 %", R"("compressor_efficiency_pct": 100)",
                     R"("compressor_efficiency_pct": 100.5)", "plant.compressor_efficiency_pct",
                     "The compressor efficiency must be greater than 0 % and at most 100 %"},
          std::tuple{"negative losses", R"("pump_losses_kPa": 35.5)", R"("pump_losses_kPa": -1)",
                     "plant.pump_losses_kPa", "The losses must be 0 kPa or more"},
          std::tuple{"no bubble", R"("bubble_diameter_um": 50)", R"("bubble_diameter_um": 0)",
                     "plant.bubble_diameter_um", "The bubble diameter must be greater than 0 um"},
          std::tuple{"no solids", R"("suspended_solids_mg_L": 250)", R"("suspended_solids_mg_L": 0)",
                     "plant.suspended_solids_mg_L", "The suspended solids must be greater than 0 mg/L"},
          std::tuple{"negative price", R"("electricity_price_per_kWh": 0)", R"("electricity_price_per_kWh": -0.1)",
                     "plant.electricity_price_per_kWh", "The electricity price must be 0 or more"},
          std::tuple{"plant input as a text", R"("pump_losses_kPa": 35.5)", R"("pump_losses_kPa": "35.5")",
                     "plant.pump_losses_kPa", "must be a number, not a text"},
          std::tuple{"unknown plant input", R"("pump_losses_kPa": 35.5)", R"("pump_loss_kPa": 35.5)",
                     "plant.pump_loss_kPa", "unknown key"},
          std::tuple{"doubled plant input", R"("pump_losses_kPa": 35.5)",
                     R"("pump_losses_kPa": 35.5, "pump_losses_kPa": 1)", "plant.pump_losses_kPa", "key given twice"}})
        rows.push_back({name, replaced(withPlant, from, to), key, reason});
    rows.push_back({"plant as a list",
                    replaced(assumed, R"("version": 1,)", R"("version": 1, "plant": [70],)"), "plant",
                    "must be an object, not a list"});
    rows.push_back({"model as number",
                    replaced(assumed, R"("method": "assumed",)", R"("method": "assumed", "model": 2,)"), "model",
                    "must be a text, not a number"});
    rows.push_back(
        {"project as text",
         replaced(assumed,
                  R"("project": {"name": "Waterworks North", "number": "1500", "designer": "A. Engineer"})",
                  R"("project": "Waterworks")"),
         "project", "must be an object, not a text"});
    rows.push_back({"unknown format", replaced(assumed, R"("korvan-case")", R"("korvan-table")"), "format",
                    R"(unknown format "korvan-table" (a case file has "korvan-case"))"});
    rows.push_back({"unknown version", replaced(assumed, R"("version": 1)", R"("version": 2)"), "version",
                    "unknown version 2 (this program reads version 1)"});
    rows.push_back({"version as text", replaced(assumed, R"("version": 1)", R"("version": "1")"), "version",
                    "must be a number, not a text"});
    rows.push_back({"unknown method", replaced(assumed, R"("assumed")", R"("guessed")"), "method",
                    R"(unknown method "guessed" ("assumed", "predicted" or "measured"))"});
    rows.push_back({"unknown road", replaced(assumed, R"("analysis")", R"("survey")"), "road",
                    R"(unknown road "survey" ("analysis" or "design"))"});
    // An edit takes the leading digits of these; a file refuses them.
    rows.push_back({"letter O for zero",
                    replaced(assumed, R"("temperature_C": 20)", R"("temperature_C": "2O.5")"),
                    "inputs.temperature_C", R"("2O.5" does not read as a number)"});
    rows.push_back(
        {"unit after the number",
         replaced(assumed, R"("saturator_pressure_kPa": 500)", R"("saturator_pressure_kPa": "12 kPa")"),
         "inputs.saturator_pressure_kPa", R"("12 kPa" does not read as a number)"});
    rows.push_back({"comma", replaced(assumed, R"("101.3")", R"("101,3")"), "inputs.atmospheric_pressure_kPa",
                    R"("101,3" does not read as a number)"});
    rows.push_back({"empty text", replaced(assumed, R"("101.3")", R"("")"), "inputs.atmospheric_pressure_kPa",
                    R"("" does not read as a number)"});
    rows.push_back({"exponent without digits", replaced(assumed, R"("101.3")", R"("1e")"),
                    "inputs.atmospheric_pressure_kPa", R"("1e" does not read as a number)"});
    rows.push_back({"one value for three", replaced(airZD, R"([1, " 1.5 ", "2.0"])", "1.5"),
                    "inputs.saturator_diameter_m",
                    "must be a list of 3 values (cases 1 to 3), not a number"});
    rows.push_back({"two values for three", replaced(airZD, R"([1, " 1.5 ", "2.0"])", "[1, 2]"),
                    "inputs.saturator_diameter_m", "must list 3 values (cases 1 to 3), not 2"});
    rows.push_back({"four values for three", replaced(airZD, R"([1, " 1.5 ", "2.0"])", "[1, 2, 3, 4]"),
                    "inputs.saturator_diameter_m", "must list 3 values (cases 1 to 3), not 4"});
    rows.push_back({"bad case value", replaced(airZD, R"([1, " 1.5 ", "2.0"])", R"([1, "1.5 m", 2])"),
                    "inputs.saturator_diameter_m[1]", R"("1.5 m" does not read as a number)"});
    // A U+FEFF is a character of the key like any other, written as such or
    // escaped: the key is another one.
    rows.push_back({"U+FEFF before a key",
                    replaced(assumed, R"("temperature_C": 20,)",
                             "\"temperature_C\": 20, \"\xEF\xBB\xBFtemperature_C\": 25,"),
                    QStringLiteral("inputs.\uFEFFtemperature_C"), "unknown key"});
    rows.push_back({"calibration as list",
                    replaced(assumed, R"("version": 1,)", R"("version": 1, "calibration": [],)"),
                    "calibration", "must be an object, not a list"});
    // A count, as the screen takes it.
    rows.push_back({"saturators not whole", replaced(airZD, R"("saturators": 2,)", R"("saturators": 2.5,)"),
                    "inputs.saturators", "must be a whole number of saturators, not 2.5"});
    rows.push_back({"saturators as a text not whole",
                    replaced(airZD, R"("saturators": 2,)", R"("saturators": " 1.5",)"), "inputs.saturators",
                    "must be a whole number of saturators, not 1.5"});
    rows.push_back(
        {"doubled in calibration",
         replaced(assumed, R"("version": 1,)", R"("version": 1, "calibration": {"k": 1, "k": 2},)"),
         "calibration.k", "key given twice"});

    // What JSON refuses and the JSON reader lets pass, at its byte.
    const QByteArray t = R"("temperature_C": 20)";
    const QString notJson = QStringLiteral("not a JSON text: ");
    rows.push_back(strictFile("raw NUL in a value", assumed, t, QByteArray("\"temperature_C\": \"20\0\"", 22),
              QByteArray(1, '\0'), "inputs.temperature_C",
              notJson + R"(the control character U+0000 inside a text (JSON writes it \u0000) at byte @)"));
    rows.push_back(strictFile("raw control character in a name", assumed, "Waterworks North", "Waterworks\x01North", "\x01",
              "project.name",
              notJson + R"(the control character U+0001 inside a text (JSON writes it \u0001) at byte @)"));
    rows.push_back(strictFile("raw newline in a key", assumed, t, "\"temper\nature_C\": 20", "\nature_C", "inputs",
              notJson + R"(the control character U+000a inside a text (JSON writes it \u000a) at byte @)"));
    rows.push_back(strictFile("point without digits", assumed, t, R"("temperature_C": 1.)", "1.", "inputs.temperature_C",
              notJson + "1. is no number at byte @"));
    rows.push_back(strictFile("point without a leading digit", assumed, t, R"("temperature_C": -.5)", "-.5",
              "inputs.temperature_C", notJson + "-.5 is no number at byte @"));
    rows.push_back(strictFile("leading zero", assumed, t, R"("temperature_C": 020)", "020", "inputs.temperature_C",
              notJson + "020 is no number at byte @"));
    rows.push_back(strictFile("plus sign", assumed, t, R"("temperature_C": +20)", "+20", "inputs.temperature_C",
              notJson + "no value at byte @"));
    rows.push_back(strictFile("escape JSON has not", assumed, "A. Engineer", R"(A.\x Engineer)", "\\x",
              "project.designer", notJson + R"(\x is no escape of JSON at byte @)"));
    rows.push_back(strictFile("first half of a pair alone", assumed, "A. Engineer", R"(A.\ud800 Engineer)", "\\ud800",
              "project.designer",
              notJson + R"(\ud800, the first half of a pair without the second at byte @)"));
    rows.push_back(strictFile("second half of a pair alone", assumed, "A. Engineer", R"(A.\udc00 Engineer)", "\\udc00",
              "project.designer",
              notJson + R"(\udc00, the second half of a pair without the first at byte @)"));
    rows.push_back(strictFile("comma before the end", assumed, R"("efficiency_pct": 80)", R"("efficiency_pct": 80,)",
              "}\n}", "inputs", notJson + "a key in quotes belongs here at byte @"));
    // A number JSON allows and a double cannot hold, named by its key.
    rows.push_back(strictFile("overflow", assumed, t, R"("temperature_C": 1e999)", "1e999", "inputs.temperature_C",
              "1e999 at byte @ is too large a number to hold (at most 1.7976931348623157e308)"));
    rows.push_back(strictFile("underflow", assumed, t, R"("temperature_C": 1e-999)", "1e-999", "inputs.temperature_C",
              "1e-999 at byte @ is too small a number to hold (at least 2.2250738585072014e-308, or 0)"));
    rows.push_back(strictFile("fewer digits than a double", assumed, t, R"("temperature_C": 1e-310)", "1e-310",
              "inputs.temperature_C",
              "1e-310 at byte @ is too small a number to hold (at least 2.2250738585072014e-308, or 0)"));
    rows.push_back(strictFile("overflow in a list", airZD, R"("2.0"])", R"(-1.8e308])", "-1.8e308",
              "inputs.saturator_diameter_m[2]",
              "-1.8e308 at byte @ is too large a number to hold (at most 1.7976931348623157e308)"));
    rows.push_back(strictFile("overflow in the calibration", assumed, R"("version": 1,)",
              R"("version": 1, "calibration": {"k": [1, {"a": 2e308}]},)", "2e308", "calibration.k[1].a",
              "2e308 at byte @ is too large a number to hold (at most 1.7976931348623157e308)"));
    // A text an edit would cut.
    rows.push_back({"name longer than an edit holds",
                    replaced(assumed, "Waterworks North", QByteArray(40000, 'N').constData()), "project.name",
                    "40000 characters, longer than an edit of the screens holds (at most 32767)"});
    rows.push_back({"value longer than an edit holds",
                    replaced(assumed, R"("101.3")", ('"' + QByteArray(32763, ' ') + "101.3\"").constData()),
                    "inputs.atmospheric_pressure_kPa",
                    "32768 characters, longer than an edit of the screens holds (at most 32767)"});
    return rows;
}

// Files that are no case file at all: the reader names no key.
QList<BadFile> filesRefusedWhole()
{
    QList<BadFile> rows;
    rows.push_back({"empty", QByteArray(), {}, "not a JSON text"});
    rows.push_back({"truncated", QByteArray(assumed).left(int(qstrlen(assumed) / 2)), {}, "not a JSON text"});
    rows.push_back({"list", QByteArray("[1, 2]"), {}, "the text is no JSON object"});
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919 + 13) & 0xff);
    rows.push_back({"binary junk", junk, {}, "not a JSON text"});
    rows.push_back({"invalid UTF-8 in a text",
                    replaced(assumed, "Waterworks North", "Waterworks \xff\xfe North"),
                    {},
                    "not a JSON text"});
    rows.push_back({"100 MB line", QByteArray(100 * 1024 * 1024, ' '), {}, "far larger than a case file"});
    rows.push_back({"two byte order marks", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF") + assumed, {},
                    "not a JSON text: a second byte order mark at byte 4"});
    rows.push_back({"more after the object", QByteArray(assumed) + "{}", {},
                    "not a JSON text: more after the end of the text at byte"});
    rows.push_back({"nothing but blanks", QByteArray(" \n\t"), {},
                    "not a JSON text: the text ends where a value belongs at byte 4"});
    return rows;
}

// Files the reader takes and the writer writes back as they were read.
QList<std::pair<const char*, QByteArray>> filesWrittenBack()
{
    QList<std::pair<const char*, QByteArray>> rows;
    rows.push_back({"assumed", QByteArray(assumed)});
    rows.push_back({"AirZD", QByteArray(airZD)});
    rows.push_back({"plant inputs", QByteArray(withPlant)});
    rows.push_back({"some plant inputs",
                    replaced(assumed, R"("version": 1,)", R"("version": 1, "plant": {"suspended_solids_mg_L": 1e-3},)")});
    rows.push_back({"empty plant object", replaced(assumed, R"("version": 1,)", R"("version": 1, "plant": {},)")});
    rows.push_back({"published model",
                    replaced(airZD, R"("path": "AirZD",)", R"("path": "AirZD", "model": "published",)")});
    rows.push_back({"texts with quotes and control characters",
                    replaced(assumed, "A. Engineer", R"(A \"Q\" \\ Engineer\n\t\u0001 \u00e9\ud83d\ude00)")});
    // A U+FEFF is kept, written as such or escaped.
    rows.push_back(
        {"U+FEFF in texts and keys",
         replaced(
             replaced(assumed, "A. Engineer", "A.\\ufeff Engineer"), R"("version": 1,)",
             "\"version\": 1, \"calibration\": {\"name\": 1, \"\xEF\xBB\xBF\x62\": 2, \"\\ufeffc\": 3},")});
    rows.push_back({"U+FEFF inside a key",
                    replaced(assumed, R"("version": 1,)",
                             "\"version\": 1, \"calibration\": {\"temper\xEF\xBB\xBF" "ature_C\": 1},")});
    rows.push_back({"texts as long as an edit holds",
                    replaced(replaced(assumed, "Waterworks North", QByteArray(32767, 'N').constData()),
                             R"("101.3")", ('"' + QByteArray(32762, ' ') + "101.3\"").constData())});
    rows.push_back({"numbers at the ends of a double",
                    replaced(replaced(replaced(assumed, R"("temperature_C": 20)",
                                               R"("temperature_C": 2.2250738585072014e-308)"),
                                      R"("saturator_pressure_kPa": 500)",
                                      R"("saturator_pressure_kPa": -1.7976931348623157e308)"),
                             R"("efficiency_pct": 80)", R"("efficiency_pct": -0e-999)")});
    rows.push_back(
        {"calibration kept",
         replaced(assumed, R"("version": 1,)",
                  R"("version": 1, "calibration": {"site": "North", "k": [0.1, 2e-7, {"a": null}]},)")});
    return rows;
}

} // namespace

class CaseFileTest : public QObject {
    Q_OBJECT

private slots:
    void readsEveryRoad_data();
    void readsEveryRoad();
    void refusesWithOneMessage_data();
    void refusesWithOneMessage();
    void refusesWhatIsNoCaseFile_data();
    void refusesWhatIsNoCaseFile();
    void writesWhatItReads_data();
    void writesWhatItReads();
    void writesShortestNumbers_data();
    void writesShortestNumbers();
    void failedSaveKeepsTheOldFile();
    void saveToAPipeWritesStraight();
    void namesAFileWhoseNameIsNoUtf8();
    void savesOnlyWhatItReads();
    void readsRowsOfATable();
    void readsThePlantCells_data();
    void readsThePlantCells();
    void refusesBadRows_data();
    void refusesBadRows();
    void schemaAgreesWithTheProgram();
    void readsTheModel();
    void readsThePlantInputs();
};

void CaseFileTest::readsEveryRoad_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("assumed") << QByteArray(assumed) << int(Road::Analysis) << 1
                             << QStringList{"temperature_C", "atmospheric_pressure_kPa",
                                            "saturator_pressure_kPa", "recycle_oxygen_saturation_pct",
                                            "recycle_ratio_pct", "raw_water_oxygen_saturation_pct",
                                            "efficiency_pct"};
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") + assumed << int(Road::Analysis) << 1
                                     << QStringList{"temperature_C", "atmospheric_pressure_kPa",
                                                    "saturator_pressure_kPa", "recycle_oxygen_saturation_pct",
                                                    "recycle_ratio_pct", "raw_water_oxygen_saturation_pct",
                                                    "efficiency_pct"};
    QTest::newRow("AirZD") << QByteArray(airZD) << int(Road::Design) << 8
                           << QStringList{"temperature_C", "atmospheric_pressure_kPa",
                                          "saturator_pressure_kPa", "recycle_oxygen_saturation_pct",
                                          "raw_water_flow_m3_h", "raw_water_oxygen_saturation_pct",
                                          "air_requirement_mg_L", "packing_depth_mm", "saturators",
                                          "saturator_diameter_m", "specific_area_m2_m3",
                                          "nominal_packing_size_mm",
                                          "critical_surface_tension_kg_s2"};
}

void CaseFileTest::readsEveryRoad()
{
    QFETCH(QByteArray, text);
    QFETCH(int, road);
    QFETCH(int, code);
    QFETCH(QStringList, keys);
    const CaseReading r = readCase(text, QStringLiteral("case.json"));
    QVERIFY2(r.ok(), qPrintable(r.message));
    const Case& c = *r.value;
    QCOMPARE(int(c.road), road);
    QCOMPARE(c.code(), code);
    QStringList read;
    for (const CaseEntry& e : c.inputs)
        read << e.key;
    QCOMPARE(read, keys);
    // Numbers as numbers, texts as given, blanks and all.
    if (c.road == Road::Analysis) {
        QCOMPARE(c.projectName, QStringLiteral("Waterworks North"));
        QCOMPARE(c.find(u"atmospheric_pressure_kPa")->values.front(),
                 CaseValue::fromText(QStringLiteral("101.3")));
        QCOMPARE(c.find(u"temperature_C")->values.front(), CaseValue::fromNumber(20));
    } else {
        const auto& d = c.find(u"saturator_diameter_m")->values;
        QCOMPARE(d.size(), std::size_t(3));
        QCOMPARE(d[0], CaseValue::fromNumber(1));
        QCOMPARE(d[1].typedText(), QStringLiteral(" 1.5 "));
        QCOMPARE(d[2].typedText(), QStringLiteral("2.0"));
    }
}

void CaseFileTest::refusesWithOneMessage_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reason");
    for (const BadFile& f : filesRefusedByKey())
        QTest::newRow(f.name) << f.text << f.key << f.reason;
}

void CaseFileTest::refusesWithOneMessage()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QString, reason);
    const CaseReading r = readCase(text, QStringLiteral("plant/run 1.json"));
    QVERIFY(!r.ok());
    QCOMPARE(r.key, key);
    QCOMPARE(r.reason, reason);
    QCOMPARE(r.message, QStringLiteral("plant/run 1.json: %1: %2").arg(escapedText(key), reason));
}

void CaseFileTest::refusesWhatIsNoCaseFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    for (const BadFile& f : filesRefusedWhole())
        QTest::newRow(f.name) << f.text << f.reason;
}

void CaseFileTest::refusesWhatIsNoCaseFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    const CaseReading r = readCase(text, QStringLiteral("x.json"));
    QVERIFY(!r.ok());
    QVERIFY2(r.message.startsWith(QStringLiteral("x.json: ")), qPrintable(r.message));
    QVERIFY2(r.message.contains(reason), qPrintable(r.message));
}

void CaseFileTest::writesWhatItReads_data()
{
    QTest::addColumn<QByteArray>("text");
    for (const auto& [name, text] : filesWrittenBack())
        QTest::newRow(name) << text;
}

void CaseFileTest::writesWhatItReads()
{
    QFETCH(QByteArray, text);
    const CaseReading first = readCase(text, QStringLiteral("a.json"));
    QVERIFY2(first.ok(), qPrintable(first.message));
    const QByteArray written = writeCase(*first.value);
    const CaseReading again = readCase(written, QStringLiteral("b.json"));
    QVERIFY2(again.ok(), qPrintable(again.message + QLatin1Char('\n') + QString::fromUtf8(written)));
    QCOMPARE(*again.value, *first.value);
    // The order is fixed: writing again gives the same bytes.
    QCOMPARE(writeCase(*again.value), written);
    QVERIFY(written.endsWith("}\n"));
    QVERIFY(written.startsWith("{\n  \"format\": \"korvan-case\",\n  \"version\": 1,\n  \"road\": "));
}

void CaseFileTest::writesShortestNumbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << 12.5 << "12.5";
    QTest::newRow("0.1") << 0.1 << "0.1";
    QTest::newRow("whole") << 500.0 << "500";
    QTest::newRow("tenth of three") << 0.3 << "0.3";
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("large") << 1e300 << "1e+300";
    QTest::newRow("small") << 2.5e-7 << "2.5e-07";
    QTest::newRow("negative") << -3.25 << "-3.25";
}

void CaseFileTest::writesShortestNumbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(shortestNumber(value), text);
    QCOMPARE(CaseValue::fromNumber(value).typedText(), text);
    QCOMPARE(text.toDouble(), value);
}

void CaseFileTest::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.korvan.json"));
    const Case c = *readCase(assumed, QStringLiteral("a")).value;
    QCOMPARE(saveCaseFile(c, path), QString());
    const CaseReading back = readCaseFile(path);
    QVERIFY2(back.ok(), qPrintable(back.message));
    QCOMPARE(*back.value, c);

    // A write that fails half-way (the file size limit of the process):
    // the save says why, and the file there stays as it was, alone.
    Case other = c;
    other.projectName = QString(400, QLatin1Char('y'));
    struct rlimit was;
    getrlimit(RLIMIT_FSIZE, &was);
    struct rlimit small = was;
    small.rlim_cur = 256;
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const QString message = saveCaseFile(other, path);
    setrlimit(RLIMIT_FSIZE, &was);
    QCOMPARE(message, path + QStringLiteral(": cannot be written: File too large"));
    QCOMPARE(*readCaseFile(path).value, c);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("run.korvan.json")});

    // A folder that is not there.
    const QString nowhere = dir.filePath(QStringLiteral("none/run.json"));
    QVERIFY(saveCaseFile(c, nowhere).startsWith(nowhere + QStringLiteral(": cannot be written: ")));

    // A file that cannot be read is refused with the system's reason.
    const CaseReading gone = readCaseFile(dir.filePath(QStringLiteral("none.json")));
    QVERIFY(!gone.ok());
    QVERIFY(gone.message.startsWith(dir.filePath(QStringLiteral("none.json: cannot be read: "))));
}

// A named pipe (as a device) takes the case as it is written, and stays a
// pipe: no file is put in its place.
void CaseFileTest::saveToAPipeWritesStraight()
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("case.pipe"));
    const QByteArray name = QFile::encodeName(pipe);
    QCOMPARE(mkfifo(name.constData(), 0600), 0);
    // Held open at both ends, so that the save's open need not wait for a
    // reader; the case is far smaller than what the pipe holds.
    const int fd = ::open(name.constData(), O_RDWR | O_NONBLOCK);
    QVERIFY(fd >= 0);
    const Case c = *readCase(assumed, QStringLiteral("a")).value;
    const QString message = saveCaseFile(c, pipe);
    QByteArray received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        received.append(buffer, qsizetype(n));
    ::close(fd);
    QVERIFY2(message.isEmpty(), qPrintable(message));
    QCOMPARE(received, writeCase(c));
    struct stat st {};
    QCOMPARE(::stat(name.constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

void CaseFileTest::namesAFileWhoseNameIsNoUtf8()
{
    // A name in another encoding: the program cannot name the file by it, so
    // the file cannot be found; the message names it as decoded.
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path()) + "/Fall-\xe4\xfc.json";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT, 0600);
    QVERIFY(fd >= 0);
    const QByteArray text(assumed);
    QCOMPARE(::write(fd, text.constData(), size_t(text.size())), ssize_t(text.size()));
    ::close(fd);
    const QString decoded = QFile::decodeName(name);
    const CaseReading r = readCaseFile(decoded);
    ::unlink(name.constData());
    if (r.ok())
        return; // a file system that maps the name both ways
    QVERIFY(r.message.startsWith(decoded + QStringLiteral(": cannot be read: ")));
}

// Indented, a case read from a compact file may outgrow what a case file
// may be: the largest case the reader takes is saved only as far as its
// written form reads back, and otherwise refused, with nothing written.
void CaseFileTest::savesOnlyWhatItReads()
{
    const auto compact = [](int keys) {
        QByteArray calibration = R"("calibration": {)";
        for (int i = 0; i < keys; ++i)
            calibration += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":1";
        return replaced(assumed, R"("version": 1,)", (R"("version": 1, )" + calibration + "},").constData());
    };
    // Nearly as many keys as 4 MiB holds, and blanks after them to the last
    // byte the reader takes.
    QByteArray largest = compact(330000);
    QVERIFY(largest.size() < 4194304);
    largest += QByteArray(4194304 - largest.size(), ' ');

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.korvan.json"));
    for (const QByteArray& text : {largest, compact(150000)}) {
        const CaseReading read = readCase(text, QStringLiteral("a"));
        QVERIFY2(read.ok(), qPrintable(read.message));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const qsizetype written = writeCase(*read.value).size();
        const QString message = saveCaseFile(*read.value, path);
        if (written > 4194304) {
            QCOMPARE(message, QStringLiteral("%1: cannot be written: the case takes %2 bytes, more than a "
                                             "case file holds (at most 4194304 bytes); nothing was written")
                                  .arg(path)
                                  .arg(written));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
            old.close();
        } else {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            const CaseReading back = readCaseFile(path);
            QVERIFY2(back.ok(), qPrintable(back.message));
            QCOMPARE(*back.value, *read.value);
        }
    }
    QVERIFY(writeCase(*readCase(largest, QStringLiteral("a")).value).size() > 4194304);
    QVERIFY(writeCase(*readCase(compact(150000), QStringLiteral("a")).value).size() <= 4194304);
}

void CaseFileTest::readsRowsOfATable()
{
    const Case file = *readCase(airZD, QStringLiteral("a")).value;
    const auto cells = caseCells(file);
    QVERIFY(cells.contains(qMakePair(QStringLiteral("saturator_diameter_m_2"), QStringLiteral(" 1.5 "))));
    // Every column is one of the table's, and the row reads as the file.
    for (const auto& [column, text] : cells)
        QVERIFY2(allCaseColumns().contains(column), qPrintable(column));
    const CaseReading row = caseFromCells(cells, QStringLiteral("cases.csv, row 2"));
    QVERIFY2(row.ok(), qPrintable(row.message));
    // Every cell is a text: the values read as the texts the file's give.
    QCOMPARE(caseCells(*row.value), cells);
    QCOMPARE(row.value->path, file.path);
}

void CaseFileTest::readsThePlantCells_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("plantCells"); // how many are not blank
    QTest::newRow("no plant object") << QByteArray(airZD) << -1;
    QTest::newRow("every plant input") << QByteArray(withPlant) << 6;
    QTest::newRow("some plant inputs")
        << replaced(assumed, R"("version": 1,)",
                    R"("version": 1, "plant": {"pump_losses_kPa": 0.1, "suspended_solids_mg_L": 1e-5},)")
        << 2;
    QTest::newRow("empty plant object") << replaced(assumed, R"("version": 1,)", R"("version": 1, "plant": {},)")
                                        << 0;
}

// A case with a plant object has all six plant columns, blank for an input
// not given, and its cells read back as the same plant object; a case
// without one has none, and reads back without one.
void CaseFileTest::readsThePlantCells()
{
    QFETCH(QByteArray, file);
    QFETCH(int, plantCells);
    const Case c = *readCase(file, QStringLiteral("a")).value;
    const auto cells = caseCells(c);
    int columns = 0, given = 0;
    for (const auto& [column, text] : cells) {
        QVERIFY2(allCaseColumns().contains(column), qPrintable(column));
        if (column.startsWith(QLatin1String("plant_"))) {
            ++columns;
            given += text.isEmpty() ? 0 : 1;
        }
    }
    QCOMPARE(columns, plantCells < 0 ? 0 : 6);
    QCOMPARE(given, std::max(plantCells, 0));
    const CaseReading row = caseFromCells(cells, QStringLiteral("cases.csv, row 2"));
    QVERIFY2(row.ok(), qPrintable(row.message));
    QCOMPARE(row.value->plant, c.plant);
    QCOMPARE(caseCells(*row.value), cells);
}

void CaseFileTest::refusesBadRows_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reason");
    QTest::newRow("blank case") << "saturator_diameter_m_3" << " " << "saturator_diameter_m_3" << "missing";
    QTest::newRow("bad case") << "saturator_diameter_m_1" << "1,0" << "saturator_diameter_m_1"
                              << R"("1,0" does not read as a number)";
    QTest::newRow("key of another path") << "recycle_ratio_pct" << "10" << "recycle_ratio_pct"
                                         << "not used by the design path AirZD";
    QTest::newRow("single for three") << "saturator_diameter_m" << "1" << "saturator_diameter_m"
                                      << "holds three cases here: give saturator_diameter_m_1, "
                                         "saturator_diameter_m_2 and saturator_diameter_m_3";
    QTest::newRow("saturators not whole") << "saturators" << "2.5" << "saturators"
                                          << "must be a whole number of saturators, not 2.5";
    QTest::newRow("unknown column") << "colour" << "red" << "colour" << "unknown column";
    // A plant cell is refused at its column as the plant object is at its key.
    QTest::newRow("plant efficiency 0") << "plant_pump_efficiency_pct" << "0" << "plant_pump_efficiency_pct"
                                        << "The pump efficiency must be greater than 0 % and at most 100 %";
    QTest::newRow("plant efficiency over 100 %")
        << "plant_compressor_efficiency_pct" << "100.5" << "plant_compressor_efficiency_pct"
        << "The compressor efficiency must be greater than 0 % and at most 100 %";
    QTest::newRow("negative losses") << "plant_pump_losses_kPa" << "-1" << "plant_pump_losses_kPa"
                                     << "The losses must be 0 kPa or more";
    QTest::newRow("no bubble") << "plant_bubble_diameter_um" << " 0 " << "plant_bubble_diameter_um"
                               << "The bubble diameter must be greater than 0 um";
    QTest::newRow("no solids") << "plant_suspended_solids_mg_L" << "0e3" << "plant_suspended_solids_mg_L"
                               << "The suspended solids must be greater than 0 mg/L";
    QTest::newRow("negative price") << "plant_electricity_price_per_kWh" << "-0.1"
                                    << "plant_electricity_price_per_kWh" << "The electricity price must be 0 or more";
    QTest::newRow("plant cell with its unit") << "plant_pump_losses_kPa" << "35 kPa" << "plant_pump_losses_kPa"
                                              << R"("35 kPa" does not read as a number)";
    QTest::newRow("plant cell beyond a double")
        << "plant_pump_losses_kPa" << "1e400" << "plant_pump_losses_kPa"
        << "Losses in piping, valves and nozzles must be a finite number no larger than 1e308 kPa";
    QTest::newRow("unknown path") << "path" << "AirXY" << "path"
                                  << "unknown path \"AirXY\" (RecnsL, RecnsD, RecZL, RecZD, AirnsL, AirnsD, AirZL or AirZD)";
}

void CaseFileTest::refusesBadRows()
{
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, reason);
    auto cells = caseCells(*readCase(airZD, QStringLiteral("a")).value);
    bool set = false;
    for (auto& cell : cells)
        if (cell.first == column) {
            cell.second = text;
            set = true;
        }
    if (!set)
        cells.append({column, text});
    const CaseReading r = caseFromCells(cells, QStringLiteral("cases.csv, row 7"));
    QVERIFY(!r.ok());
    QCOMPARE(r.message, QStringLiteral("cases.csv, row 7: %1: %2").arg(key, reason));
}

// The schema is the program's contract: every template, every case these
// tests write and read, and every file they refuse is valid by the schema
// exactly when the program takes it (reads it and runs it without refusing
// a value), but for the differences case-file.md names, each said here.
void CaseFileTest::schemaAgreesWithTheProgram()
{
    if (!test::schemaCheckAvailable())
        QFAIL("python3-jsonschema is missing (scripts/setup.sh installs it)");
    struct File {
        QString name;
        QByteArray text;
        QString difference; // why the schema says otherwise, or empty
    };
    QList<File> files;
    for (const RunType t : runTypes)
        files.append({QStringLiteral("template %1 %2").arg(roadName(t.road)).arg(t.code()),
                      writeCase(templateCase(t)), {}});
    for (const auto& [name, text] : filesWrittenBack()) {
        files.append({QString::fromUtf8(name), text, {}});
        files.append({QString::fromUtf8(name) + QStringLiteral(" as saved"),
                      writeCase(*readCase(text, QStringLiteral("x")).value), {}});
    }
    files.append({QStringLiteral("byte order mark"), QByteArray("\xEF\xBB\xBF") + assumed, {}});
    for (const QList<BadFile>& bad : {filesRefusedByKey(), filesRefusedWhole()})
        for (const BadFile& f : bad)
            files.append({QString::fromUtf8(f.name), f.text,
                          f.reason == QLatin1String("key given twice")
                              ? QStringLiteral("a key given twice: JSON Schema cannot say so")
                              : QString()});
    const auto with = [](const char* text, const char* from, const char* to) { return replaced(text, from, to); };
    files.append({QStringLiteral("out of range"), with(assumed, R"("temperature_C": 20)", R"("temperature_C": 120)"), {}});
    files.append({QStringLiteral("published model out of its range"),
                  with(assumed, R"("temperature_C": 20)", R"("temperature_C": 35)")
                      .replace(R"("method": "assumed",)", R"("method": "assumed", "model": "published",)"),
                  {}});
    files.append({QStringLiteral("classic model out of the published range"),
                  with(assumed, R"("temperature_C": 20)", R"("temperature_C": 35)")
                      .replace(R"("method": "assumed",)", R"("method": "assumed", "model": "classic",)"),
                  {}});
    files.append({QStringLiteral("no saturator"), with(airZD, R"("saturators": 2,)", R"("saturators": 0,)"), {}});
    files.append({QStringLiteral("loading out of range"),
                  with(airZD, R"("path": "AirZD")", R"("path": "AirZL")")
                      .replace("saturator_diameter_m", "hydraulic_loading_kg_m2s")
                      .replace(R"([1, " 1.5 ", "2.0"])", "[10, 100, 20]"),
                  {}});
    files.append({QStringLiteral("whole saturators as 2.0"), with(airZD, R"("saturators": 2,)", R"("saturators": "2.0",)"), {}});
    files.append({QStringLiteral("NaN"), with(assumed, R"("temperature_C": 20)", R"("temperature_C": NaN)"), {}});
    files.append({QStringLiteral("1e400"), with(assumed, R"("temperature_C": 20)", R"("temperature_C": 1e400)"), {}});
    files.append({QStringLiteral("1e-400"), with(assumed, R"("temperature_C": 20)", R"("temperature_C": 1e-400)"), {}});
    files.append({QStringLiteral("text ending in a newline"),
                  with(assumed, R"("temperature_C": 20)", R"("temperature_C": "20\n")"), {}});
    files.append({QStringLiteral("text out of range"), with(assumed, R"("temperature_C": 20)", R"("temperature_C": "120")"),
                  QStringLiteral("the range of a value given as a text is the program's check alone")});
    files.append({QStringLiteral("saturators with an exponent"),
                  with(airZD, R"("saturators": 2,)", R"("saturators": "2e0",)"),
                  QStringLiteral("the schema takes a count as a text of digits only")});

    QList<QByteArray> texts;
    for (const File& f : files)
        texts << f.text;
    QString error;
    const QStringList verdicts = test::schemaVerdicts(texts, &error);
    QVERIFY2(!verdicts.isEmpty(), qPrintable(error));
    QStringList disagreements;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const CaseReading r = readCase(files[i].text, QStringLiteral("x"));
        const bool takes = r.ok() && runCase(*r.value).status != CaseStatus::Refused;
        const bool valid = verdicts[i] == QLatin1String("valid");
        const bool differs = !files[i].difference.isEmpty();
        if ((valid != takes) != differs)
            disagreements << QStringLiteral("%1: the program %2 it (%3), the schema says %4%5")
                                 .arg(files[i].name, takes ? QStringLiteral("takes") : QStringLiteral("refuses"),
                                      r.ok() ? QStringLiteral("read") : r.message.left(120), verdicts[i].left(200),
                                      differs ? QStringLiteral(" though they should differ: ") + files[i].difference
                                              : QString());
    }
    QVERIFY2(disagreements.isEmpty(), qPrintable(disagreements.join(u'\n')));
}

// No key is the classic model, as is "classic"; a classic case is written
// without the key, byte for byte as before the key was known.
void CaseFileTest::readsTheModel()
{
    const auto withModel = [](const char* name) {
        return replaced(assumed, R"("method": "assumed",)",
                        QByteArray(R"("method": "assumed", "model": ")") + name + "\",");
    };
    const CaseReading none = readCase(assumed, QStringLiteral("x"));
    const CaseReading classic = readCase(withModel("classic"), QStringLiteral("x"));
    const CaseReading published = readCase(withModel("published"), QStringLiteral("x"));
    QVERIFY(none.ok() && classic.ok() && published.ok());
    QCOMPARE(none.value->model, PropertyModel::Classic);
    QCOMPARE(classic.value->model, PropertyModel::Classic);
    QCOMPARE(published.value->model, PropertyModel::Published);
    QCOMPARE(writeCase(*classic.value), writeCase(*none.value));
    QVERIFY(!writeCase(*none.value).contains("model"));
    QVERIFY(writeCase(*published.value).contains("\n  \"model\": \"published\",\n  \"project\""));
}

// The plant inputs given are read as given, those left out are not given
// (the figures take their defaults), and the object is written after the
// inputs in the order of the plant window's form; a case without one is
// written without the key.
void CaseFileTest::readsThePlantInputs()
{
    const CaseReading all = readCase(withPlant, QStringLiteral("x"));
    QVERIFY2(all.ok(), qPrintable(all.message));
    QVERIFY(all.value->plant);
    const PlantInputs& p = *all.value->plant;
    QCOMPARE(p.pumpEfficiencyPct, std::optional(65.0));
    QCOMPARE(p.pumpLosses_kPa, std::optional(35.5));
    QCOMPARE(p.compressorEfficiencyPct, std::optional(100.0));
    QCOMPARE(p.bubbleDiameter_um, std::optional(50.0));
    QCOMPARE(p.suspendedSolids_mg_L, std::optional(250.0));
    QCOMPARE(p.electricityPricePerKWh, std::optional(0.0));
    QVERIFY(writeCase(*all.value).endsWith(
        "\n  },\n  \"plant\": {\n    \"pump_efficiency_pct\": 65,\n    \"pump_losses_kPa\": 35.5,\n    "
        "\"compressor_efficiency_pct\": 100,\n    \"bubble_diameter_um\": 50,\n    "
        "\"suspended_solids_mg_L\": 250,\n    \"electricity_price_per_kWh\": 0\n  }\n}\n"));

    const CaseReading some = readCase(
        replaced(assumed, R"("version": 1,)", R"("version": 1, "plant": {"suspended_solids_mg_L": 40},)"),
        QStringLiteral("x"));
    QVERIFY2(some.ok(), qPrintable(some.message));
    PlantInputs expected;
    for (const PlantInputDef& d : plantInputs())
        expected.*d.field = std::nullopt;
    expected.suspendedSolids_mg_L = 40;
    QCOMPARE(*some.value->plant, expected);
    QVERIFY(writeCase(*some.value).endsWith("  \"plant\": {\n    \"suspended_solids_mg_L\": 40\n  }\n}\n"));

    const CaseReading none = readCase(assumed, QStringLiteral("x"));
    QVERIFY(!none.value->plant);
    QVERIFY(!writeCase(*none.value).contains("plant"));
}

QTEST_APPLESS_MAIN(CaseFileTest)
#include "tst_casefile.moc"
