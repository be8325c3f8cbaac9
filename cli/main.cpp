// korvan: the program's calculations from the command line, without the
// screens: one case file, a table of cases, a sweep of one input, or a case
// file to start from.
#include "CaseFile.h"
#include "Commands.h"
#include "Compare.h"
#include "FileNames.h"
#include "StandardStreams.h"
#include "Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <clocale>
#include <cstdio>

using namespace korvan::cli;

namespace {

QString tr(const char* text) { return QCoreApplication::translate("korvan", text); }

const char* const kCommands[] = {"run", "batch", "sweep", "compare", "template"};

QString overview()
{
    return tr("Runs saturator analyses and designs without the screens, through the same\n"
              "calculations and checks as Korvan_10.\n"
              "\n"
              "Commands:\n"
              "  run CASE.json [-o OUT.json]     run one case file; the outcome as JSON\n"
              "  batch CASES.csv -o RESULTS.csv  run every row of a table of cases\n"
              "        [--jobs N] [--plant]\n"
              "  sweep CASE.json --vary KEY=FROM:TO:STEPS [-o OUT.csv]\n"
              "                                  run a case with one input stepped over\n"
              "                                  a range\n"
              "  compare A.json B.json ... [-o OUT.csv|OUT.json] [--units si|us]\n"
              "                                  case files side by side, the inputs that\n"
              "                                  differ marked\n"
              "  template ROAD[/METHOD|/PATH]    print a case file to start from\n"
              "\n"
              "run, batch and sweep take --model classic|published|both (the property\n"
              "model; it overrides a case file's own \"model\") and --units si|us (the\n"
              "outputs' values in SI or US customary units; case files stay SI).\n"
              "A file argument of '-' is standard input, and -o - standard output.\n"
              "korvan COMMAND --help describes a command.\n"
              "Exit status: 0 every case ran, 1 some case was refused or did not run to the\n"
              "end, 2 bad usage or a file that cannot be read or written.");
}

[[noreturn]] void usageError(const QString& message)
{
    std::fprintf(stderr, "korvan: %s\nTry 'korvan --help'.\n", qPrintable(korvan::escapedText(message)));
    std::exit(kExitUsage);
}

// The answer to --help or --version, and the end of the program: status 0,
// or 2 when standard output does not take it.
[[noreturn]] void answer(const QString& text)
{
    std::exit(writeStandardOutput(text.toUtf8()) ? kExitRan : kExitUsage);
}

QString versionText()
{
    return QCoreApplication::applicationName() + QLatin1Char(' ')
           + QCoreApplication::applicationVersion() + QLatin1Char('\n');
}

// Parses the command's own arguments (the command name stays the first
// positional argument); --help describes the command and ends the program.
void parse(QCommandLineParser& parser, const QStringList& arguments, int positional)
{
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(arguments))
        usageError(parser.errorText());
    if (parser.isSet(help))
        answer(parser.helpText());
    const QStringList args = parser.positionalArguments();
    if (args.size() - 1 < positional)
        usageError(tr("%1: missing argument").arg(args.first()));
    if (args.size() - 1 > positional)
        usageError(tr("%1: unexpected argument '%2'").arg(args.first(), args[positional + 1]));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Qt takes the locale from the environment; every number korvan writes
    // has "." as its decimal sign whatever it says.
    std::setlocale(LC_NUMERIC, "C");
    QCoreApplication::setApplicationName(QStringLiteral("korvan"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVAN_VERSION));
    // Every byte of the arguments kept: a file name need not be UTF-8.
    const QStringList arguments = argumentsOf(argc, argv);

    // The command is the first argument that is not an option.
    QString command;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].startsWith('-')) {
            command = arguments[i];
            break;
        }
    }

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (command.isEmpty()) {
        parser.setApplicationDescription(overview());
        parser.addPositionalArgument(QStringLiteral("command"), tr("run, batch, sweep, compare or template"));
        const QCommandLineOption version = parser.addVersionOption();
        const QCommandLineOption help = parser.addHelpOption();
        if (!parser.parse(arguments))
            usageError(parser.errorText());
        if (parser.isSet(version))
            answer(versionText());
        if (parser.isSet(help))
            answer(parser.helpText());
        usageError(tr("no command given"));
    }
    if (std::find(std::begin(kCommands), std::end(kCommands), command) == std::end(kCommands))
        usageError(tr("unknown command '%1'").arg(command));

    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    tr("Write to <file> (atomically: an old file stays whole "
                                       "until the new one is complete; a device or a pipe, "
                                       "such as /dev/stdout, is written straight); - is "
                                       "standard output."),
                                    tr("file"));
    parser.addPositionalArgument(command, tr("The command."), command);
    const QCommandLineOption modelOption(
        QStringLiteral("model"),
        tr("Run in the property model <model>: classic (the program's own fits, as the wizard "
           "uses), published (the published reference equations; 1-30 °C only) or both (the "
           "published results beside the classic ones, with their difference in per cent).  "
           "Given, it overrides a case file's own \"model\"; without it a case file's "
           "\"model\" decides (classic where it has none), and a table's rows run classic."),
        tr("model"));
    // The --model given, or nothing; a bad name ends the program.
    auto modelChoice = [&]() -> korvan::ModelChoice {
        if (!parser.isSet(modelOption))
            return {};
        const std::optional<korvan::ModelChoice> m = korvan::ModelChoice::named(parser.value(modelOption));
        if (!m)
            usageError(tr("%1: --model takes classic, published or both, not '%2'")
                           .arg(command, parser.value(modelOption)));
        return *m;
    };

    const QCommandLineOption unitsOption(
        QStringLiteral("units"),
        tr("Write the results in <units>: si (default) or us (US customary).  In us, every "
           "value of a kind that has a US customary unit is converted with the exact factors "
           "(1 US gal = 3.785411784 L, 1 psi = 6.894757293 kPa, 1 ft = 0.3048 m, 1 lb = "
           "0.45359237 kg, oF = oC x 9/5 + 32 and from K oF = K x 9/5 - 459.67, 1 hp = "
           "745.69987 W, 1 Btu/lb = 2.326 kJ/kg; a loading in kg/m2s to "
           "gpm/ft2 through the water's density at the run's temperature; free air in ft3/min "
           "at the 0 oC and 101.325 kPa of its Nm3/h) and named after "
           "its unit: a key's SI unit is replaced (raw_water_flow_m3_h: raw_water_flow_gpm, "
           "pump_energy_Wh_m3: pump_energy_kWh_Mgal, temperature_K: temperature_F), a record "
           "field has the unit appended (Q: Q_gpm, TK: TK_F, L1: L1_gpm_ft2).  Converted: the "
           "record fields, the results and the plant figures.  Not converted: the case's "
           "inputs and cells and the plant inputs (case files stay SI), the report's texts, "
           "the design check's findings, concentrations (mg/L), fractions and per cents."),
        tr("units"));
    // The --units given, or SI; a bad name ends the program.
    auto unitsChoice = [&]() -> korvan::UnitSystem {
        if (!parser.isSet(unitsOption))
            return korvan::UnitSystem::SI;
        const std::optional<korvan::UnitSystem> u =
            korvan::unitSystemByKey(parser.value(unitsOption).toStdString());
        if (!u)
            usageError(tr("%1: --units takes si or us, not '%2'").arg(command, parser.value(unitsOption)));
        return *u;
    };

    if (command == "run") {
        parser.setApplicationDescription(
            tr("Runs one case file through the calculations and checks of its road and writes\n"
               "the outcome as JSON (to standard output without -o): status, the run record,\n"
               "the report's texts, a summary, the design check's findings and the plant\n"
               "figures (\"plant\": the inputs taken from the case's \"plant\" object or\n"
               "their defaults, each figure with its unit at the end of its key, a design's\n"
               "as lists of its three cases, null where it cannot be given, such as the\n"
               "air-to-solids ratio without the suspended solids).\n"
               "Exit status 0 for status ok, 1 for any other status, 2 for a file that\n"
               "cannot be read or is refused."));
        parser.addPositionalArgument(QStringLiteral("CASE.json"), tr("The case file (- for standard input)."));
        parser.addOption(output);
        parser.addOption(modelOption);
        parser.addOption(unitsOption);
        parse(parser, arguments, 1);
        const korvan::ModelChoice model = modelChoice();
        return runCommand(parser.positionalArguments()[1], parser.value(output), model, unitsChoice());
    }
    if (command == "batch") {
        const QCommandLineOption jobs({QStringLiteral("j"), QStringLiteral("jobs")},
                                      tr("Run on <n> threads (default: every core, on more than "
                                         "four all but two for reading and writing; %1 here).")
                                          .arg(defaultJobs()),
                                      tr("n"));
        parser.setApplicationDescription(
            tr("Runs every row of a table of cases (CSV) and writes one row per input row, in\n"
               "the same order: the row's inputs, status, message, the design check's findings\n"
               "and the record fields the run stored (with --plant the plant figures after\n"
               "them).  Columns of the input: road, method, path, project_name,\n"
               "project_number, project_designer and the input keys of the case file, with _1,\n"
               "_2, _3 after the keys of the three design cases (such as\n"
               "hydraulic_loading_kg_m2s_2), and the keys of the case file's \"plant\" object\n"
               "with plant_ before them (plant_pump_efficiency_pct, plant_pump_losses_kPa,\n"
               "plant_compressor_efficiency_pct, plant_bubble_diameter_um,\n"
               "plant_suspended_solids_mg_L, plant_electricity_price_per_kWh); a blank cell is\n"
               "a missing value, and a blank plant input takes its default.  A plant input out\n"
               "of its range refuses its row with its message, as in a case file.\n"
               "Exit status 0 when every row ran, 1 when some row was refused or did not run\n"
               "to the end, 2 for a table or an output that cannot be read or written."));
        parser.addPositionalArgument(QStringLiteral("CASES.csv"),
                                     tr("The table of cases (- for standard input)."));
        parser.addOption(output);
        const QCommandLineOption plant(
            QStringLiteral("plant"),
            tr("Add the plant figures' columns after the record fields: plant_KEY for an analysis, "
               "plant_KEY_1 to plant_KEY_3 for a design's cases, KEY as in run's \"plant\" object "
               "(plant_pump_energy_Wh_m3_2), blank where a row has no figure; at the row's plant "
               "inputs (its plant_ input columns, else the defaults).  Left out without it: they "
               "nearly double the bytes of a row."));
        parser.addOption(jobs);
        parser.addOption(modelOption);
        parser.addOption(unitsOption);
        parser.addOption(plant);
        parse(parser, arguments, 1);
        const korvan::ModelChoice model = modelChoice();
        const korvan::UnitSystem units = unitsChoice();
        if (!parser.isSet(output))
            usageError(tr("batch: the results file is missing (-o RESULTS.csv)"));
        int n = defaultJobs();
        if (parser.isSet(jobs)) {
            bool ok = false;
            n = parser.value(jobs).toInt(&ok);
            if (!ok || n < 1 || n > 4096)
                usageError(tr("batch: --jobs takes a whole number from 1 to 4096, not '%1'")
                               .arg(parser.value(jobs)));
        }
        return batchCommand(parser.positionalArguments()[1], parser.value(output), n, model, units,
                            parser.isSet(plant));
    }
    if (command == "sweep") {
        const QCommandLineOption vary(QStringLiteral("vary"),
                                      tr("The input to vary and its range: KEY=FROM:TO:STEPS.  "
                                         "STEPS counts the equal steps between FROM and TO, so "
                                         "the sweep has STEPS + 1 rows, FROM and TO among "
                                         "them."),
                                      tr("range"));
        parser.setApplicationDescription(
            tr("Runs a case file again and again with one input stepped from FROM to TO in\n"
               "STEPS equal steps (STEPS + 1 rows: FROM, each step, and TO), and writes one row\n"
               "per step in the columns of batch's output (to standard output without -o),\n"
               "the plant figures at the case file's \"plant\" inputs (or their defaults);\n"
               "a case with a \"plant\" object has it in the plant_ input columns, so that\n"
               "the case columns, given to batch --plant, give the same rows.\n"
               "For a key of the three design cases (hydraulic_loading_kg_m2s,\n"
               "saturator_diameter_m on a design) all three cases take the step's value.\n"
               "One input is varied at a time: a second --vary is refused (run one sweep\n"
               "per input)."));
        parser.addPositionalArgument(QStringLiteral("CASE.json"), tr("The case file (- for standard input)."));
        parser.addOption(vary);
        parser.addOption(output);
        parser.addOption(modelOption);
        parser.addOption(unitsOption);
        parse(parser, arguments, 1);
        const korvan::ModelChoice model = modelChoice();
        const korvan::UnitSystem units = unitsChoice();
        if (!parser.isSet(vary))
            usageError(tr("sweep: the input to vary is missing (--vary KEY=FROM:TO:STEPS)"));
        if (const QStringList ranges = parser.values(vary); ranges.size() > 1)
            usageError(tr("sweep: --vary is given %1 times ('%2' and '%3'); a sweep varies one "
                          "input (run one sweep per input)")
                           .arg(ranges.size())
                           .arg(ranges[0], ranges[1]));
        return sweepCommand(parser.positionalArguments()[1], parser.value(vary), parser.value(output), model,
                            units);
    }
    if (command == "compare") {
        const QCommandLineOption format(QStringLiteral("format"),
                                        tr("Write <form>: csv or json (default: json for an "
                                           "output named *.json, else csv)."),
                                        tr("form"));
        const QCommandLineOption units(QStringLiteral("units"),
                                       tr("Write the figures in <system>: si (default) or us (US "
                                          "customary: oF, psi, gpm, ft, in, hp)."),
                                       tr("system"));
        parser.setApplicationDescription(
            tr("Runs two case files or more and writes them side by side (to standard output\n"
               "without -o), as CSV or JSON.  The CSV has the columns quantity, unit, differs\n"
               "and one per case file (a design one per design case, 'NAME case 1' to 'case 3');\n"
               "its rows, from the top: status and message (how each run ended), road, method,\n"
               "path, inputs.KEY (each input as its case file gives it, inputs.plant.KEY the\n"
               "plant figures' inputs or their defaults), results.KEY (the results of run, a\n"
               "solubility with .oxygen, .nitrogen, .air), plant.KEY (the plant figures),\n"
               "findings.SEVERITY (the design check's findings counted).  differs is yes on an\n"
               "input (or road, method, path) the files do not all give alike.  The JSON has the\n"
               "same rows with each row's values, and one object per file keyed like run's\n"
               "output (SI).  With --units us the rows' figures and units are US customary\n"
               "(the keys keep their SI names; case files stay SI).  A file that cannot be read\n"
               "or run keeps its column with the reason.\n"
               "Exit status 0 when every file ran to status ok, 1 when some file was refused or\n"
               "did not run to the end, 2 for bad usage or an output that cannot be written."));
        parser.addPositionalArgument(QStringLiteral("CASE.json"),
                                     tr("The case files (one of them - for standard input)."),
                                     QStringLiteral("A.json B.json ..."));
        parser.addOption(output);
        parser.addOption(format);
        parser.addOption(units);
        const QCommandLineOption help = parser.addHelpOption();
        if (!parser.parse(arguments))
            usageError(parser.errorText());
        if (parser.isSet(help))
            answer(parser.helpText());
        const QStringList files = parser.positionalArguments().mid(1);
        if (const QString error = compareArgumentsError(files); !error.isEmpty())
            usageError(error);
        QString unitsError;
        const std::optional<korvan::UnitSystem> system =
            compareUnits(parser.isSet(units) ? std::optional(parser.value(units)) : std::nullopt, &unitsError);
        if (!system)
            usageError(unitsError);
        QString error;
        const std::optional<CompareFormat> form =
            compareFormat(parser.isSet(format) ? std::optional(parser.value(format)) : std::nullopt,
                          parser.value(output), &error);
        if (!form)
            usageError(error);
        return compareCommand(files, parser.value(output), *form == CompareFormat::Json, *system);
    }
    parser.setApplicationDescription(
        tr("Prints a complete case file to start from, with typical values that run to\n"
           "status ok.  ROAD is analysis or design; an analysis takes the method assumed,\n"
           "predicted or measured (default assumed), a design one of the paths RecnsL,\n"
           "RecnsD, RecZL, RecZD, AirnsL, AirnsD, AirZL, AirZD (default RecnsL)."));
    parser.addPositionalArgument(QStringLiteral("ROAD[/METHOD|/PATH]"), tr("The road, and its method or path."));
    parse(parser, arguments, 1);
    return templateCommand(parser.positionalArguments()[1]);
}
