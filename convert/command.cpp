// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// vantorel-convert: one distance in the eight units of the window, with the window's
// own conversion, texts and messages. Links no Qt, so that it starts quickly. The command
// line is read here alike on every system; what the system gives is in sys (command.h).
#include "command.h"

#include "conversion.h"
#include "fdio.h"
#include "messages.h"
#include "stream.h"
#include "utf8.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vconvert {
namespace {

// Goes to standard error with each wrong use, between the message and the pointer to --help.
// kHelpStart opens with the same line written out again, so a change of syntax has to be made in
// both.
constexpr const char kUsage[] = "Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ\n";

// The help is joined in RunCommand from kHelpStart, the system's own sys::kSettingsHelp and
// kHelpEnd; the empty line at the end here sets that middle paragraph apart. The defaults in
// brackets are plain text, not taken from core::kDefaultConstants, so the two have to be kept in
// step by hand.
constexpr const char kHelpStart[] = "Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ\n"
                                    "Convertit une distance astronomique dans les huit unités de Vantorel, avec les\n"
                                    "calculs et les textes de la fenêtre.\n"
                                    "\n"
                                    "UNITÉ est l'une des étiquettes de la fenêtre :\n"
                                    "  pc     parsecs\n"
                                    "  a-l    années-lumière\n"
                                    "  j-l    jours-lumière\n"
                                    "  h-l    heures-lumière\n"
                                    "  min-l  minutes-lumière\n"
                                    "  s-l    secondes-lumière\n"
                                    "  ua     unités astronomiques\n"
                                    "  Mkm    millions de kilomètres\n"
                                    "\n"
                                    "VALEUR se lit comme le champ de cette unité : séparateur décimal des réglages\n"
                                    "régionaux, exposant E facultatif. Une VALEUR qui commence par « - » est un\n"
                                    "nombre, pas une option (sauf -j, option du mode flux).\n"
                                    "\n"
                                    "Constantes de l'onglet Unités, chacune lue comme son champ\n"
                                    "(valeur par défaut entre crochets) :\n"
                                    "  --vitesse-lumiere=TEXTE     vitesse de la lumière, en km/s [299792,5]\n"
                                    "  --jour=TEXTE                durée du jour, en secondes [86400]\n"
                                    "  --annee=TEXTE               durée de l'année, en jours [365,25]\n"
                                    "  --unite-astronomique=TEXTE  unité astronomique, en km [149597870] ; aucune\n"
                                    "                              conversion ne la lit, comme dans la fenêtre\n"
                                    "  --annee-lumiere=TEXTE       année-lumière, en unités astronomiques [63250]\n"
                                    "  --parsec=TEXTE              parsec, en unités astronomiques [206265]\n"
                                    "La forme « --option TEXTE » convient aussi. Une constante absente prend la\n"
                                    "valeur par défaut, écrite avec le séparateur décimal des réglages régionaux.\n"
                                    "\n"
                                    "  --help                      affiche cette aide et quitte\n"
                                    "  --version                   affiche la version et quitte\n"
                                    "  --                          met fin aux options\n"
                                    "\n"
                                    "Sortie : huit lignes « UNITÉ<tabulation>TEXTE » dans l'ordre pc, a-l, j-l, h-l,\n"
                                    "min-l, s-l, ua, Mkm ; chaque TEXTE est celui du champ de la fenêtre, la ligne\n"
                                    "de l'UNITÉ donnée reprend VALEUR telle quelle.\n"
                                    "\n";

// The limits in this text are written out too: the 256 workers have to follow kMaxWorkers, as does
// the message for a wrong count in RunCommand. The exit statuses at the end are a promise to
// scripts: 2 comes from wrongUse alone, 1 from a failure while running.
constexpr const char kHelpEnd[] = "Là où le séparateur décimal est un point (en_US, par exemple), VALEUR et\n"
                                  "constantes s'écrivent avec un point, et la virgule y est refusée, comme dans\n"
                                  "la fenêtre ; les valeurs par défaut s'y lisent 299792.5 et 365.25.\n"
                                  "\n"
                                  "Exemple, une année-lumière dans les huit unités :\n"
                                  "  vantorel-convert 1 a-l\n"
                                  // The stream mode.
                                  "\n"
                                  "Mode flux : vantorel-convert [OPTIONS] [--] - UNITÉ\n"
                                  "La VALEUR « - » lit les valeurs sur l'entrée standard, une par ligne, chacune\n"
                                  "comme le champ de l'UNITÉ (le CR final d'une ligne CRLF n'en fait pas partie).\n"
                                  "Chaque ligne lue donne une ligne écrite : les huit TEXTES séparés par des\n"
                                  "tabulations, dans l'ordre pc, a-l, j-l, h-l, min-l, s-l, ua, Mkm. Une ligne en\n"
                                  "échec a quand même sa ligne de sortie : sa VALEUR telle quelle dans la colonne\n"
                                  "de l'UNITÉ, les sept autres vides, et « ligne N : » suivi du message sur la\n"
                                  "sortie d'erreur.\n"
                                  "Une ligne de plus de 4096 octets échoue aussi.\n"
                                  "  --entete                    écrit d'abord une ligne des huit unités\n"
                                  "  -j N, --travailleurs=N      convertit avec N travailleurs (de 1 à 256) ; par\n"
                                  "                              défaut, autant que de processeurs permis au\n"
                                  "                              programme ; la sortie est la même pour tout N\n"
                                  "\n"
                                  "Code de retour : 0 si la conversion réussit (en mode flux : si toutes les\n"
                                  "lignes sont converties) ; 1 si elle échoue (le message de la boîte d'erreur de\n"
                                  "la fenêtre sur la sortie d'erreur), si la lecture ou l'écriture échoue ou si\n"
                                  "les réglages régionaux sont illisibles ; 2 si la commande est mal employée.\n";

// A name's place here is the index of its constant in constants, texts, views and
// core::kDefaultConstants, so the order must be core's: --annee, third, fills index 2. One name
// too few would leave a null pointer at the end, which the search in RunCommand cannot compare
// with a string_view.
constexpr const char* kOptions[core::kConstantCount]
    = {"--vitesse-lumiere", "--jour", "--annee", "--unite-astronomique", "--annee-lumiere", "--parsec"};

// All at once to standard output; false with errno set when it cannot.
bool writeOut(std::string_view bytes)
{
    FdSink out(1);
    // FdSink goes on after a partial write and has no destructor that closes the descriptor, so
    // errno is still the failed write's when the caller reads it.
    return out.Write(bytes.data(), bytes.size());
}

// The result is dropped, since a failed write to standard error leaves nowhere to report it; the
// callers return a nonzero status in any case.
void writeErr(std::string_view bytes)
{
    FdSink err(2);
    err.Write(bytes.data(), bytes.size());
}

// Returns the status 2 so that a caller can report and leave in one statement. The message comes
// without program name or final newline, both added here, and standard output stays untouched.
int wrongUse(const std::string& message)
{
    writeErr(std::string(kProgram) + " : " + message + '\n' + kUsage + "Saisissez « " + kProgram
             + " --help » pour plus d'informations.\n");
    return 2;
}

// N of -j N: a whole number from 1 to kMaxWorkers, digits only.
bool workersFromText(std::string_view text, std::size_t& workers)
{
    // These checks come before stoul because it throws on text without digits or on overflow, and
    // would let a sign or leading spaces through. With three digits at most the value cannot pass
    // 999: "008" reads as 8, while "0008" is refused for its length.
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    workers = static_cast<std::size_t>(std::stoul(std::string(text)));
    // workers is already overwritten when the range fails ("0", "300"), so the caller must not use
    // it after a false.
    return workers >= 1 && workers <= kMaxWorkers;
}

} // namespace

// Works in stages: reads all the arguments, checks how they combine, asks for the decimal
// separator, completes the constants, then either hands over to ConvertStream or converts the one
// value. Options and operands may come in any order, so checks that need VALEUR wait until the
// loop is over.
int RunCommand(int argc, char** argv)
{
    PrepareProcess();
    // Null means not given, and the default is used; "--jour=" gives a pointer to an empty text,
    // which is kept as typed. The pointers lead into argv, nothing is copied, and an option given
    // twice keeps its last text.
    const char* constants[core::kConstantCount] = {};
    std::vector<const char*> operands;
    bool optionsEnd = false;
    bool header = false;
    const char* workersText = nullptr;
    const char* workersOption = nullptr; // as given, for the messages
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // -j N and -jN: the one short option, which no number starts with.
        if (!optionsEnd && arg.starts_with("-j")) {
            // "-j8" points at the "8" within the argument, "-j" alone takes the argument after it.
            // Anything glued on is accepted for now, "-jour" giving "our", and judged only after
            // the loop.
            workersOption = "-j";
            if (arg.size() > 2)
                workersText = argv[i] + 2;
            else if (i + 1 < argc)
                workersText = argv[++i];
            else
                return wrongUse("l'option « -j » demande un argument");
            continue;
        }
        // Only two dashes make an option here, so "-5" and the "-" of the stream mode are kept as
        // operands, as is every argument after "--", a second "--" or a "-j" included.
        if (optionsEnd || arg.size() < 2 || arg.substr(0, 2) != "--") {
            operands.push_back(argv[i]);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        // Without "=", equals is npos and name is the whole argument. For "--jour=86400" equals is
        // 6, name is "--jour" and the text starts at argv[i] + 7; a later "=" belongs to the text.
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        if (name == "--help" || name == "--version") {
            if (equals != std::string_view::npos)
                return wrongUse("l'option « " + std::string(name) + " » ne prend pas d'argument");
            const std::string text = name == "--help" ? std::string(kHelpStart) + sys::kSettingsHelp + kHelpEnd
                                                      : std::string("vantorel-convert " VANTOREL_VERSION "\n");
            // Leaves at once: arguments further on are not looked at and no operand is needed, but
            // a wrong option met earlier has already ended the run with 2.
            return writeOut(text) ? 0 : 1;
        }
        if (name == "--entete") {
            if (equals != std::string_view::npos)
                return wrongUse("l'option « --entete » ne prend pas d'argument");
            header = true;
            continue;
        }
        if (name == "--travailleurs") {
            workersOption = "--travailleurs";
            if (equals != std::string_view::npos)
                workersText = argv[i] + equals + 1;
            else if (i + 1 < argc)
                workersText = argv[++i];
            else
                return wrongUse("l'option « --travailleurs » demande un argument");
            continue;
        }
        // The whole name must match, with no abbreviation: "--jou" is unknown.
        const auto* option = std::find(std::begin(kOptions), std::end(kOptions), name);
        if (option == std::end(kOptions))
            return wrongUse("option inconnue « " + std::string(name) + " »");
        const auto index = static_cast<std::size_t>(option - std::begin(kOptions));
        // The separate form takes the next argument whatever it looks like, so "--jour --help"
        // gives the day the text "--help".
        if (equals != std::string_view::npos)
            constants[index] = argv[i] + equals + 1;
        else if (i + 1 < argc)
            constants[index] = argv[++i];
        else
            return wrongUse("l'option « " + std::string(name) + " » demande un argument");
    }
    if (operands.size() < 2)
        return wrongUse(operands.empty() ? "il manque la VALEUR et l'UNITÉ" : "il manque l'UNITÉ");
    if (operands.size() > 2)
        return wrongUse("argument en trop « " + std::string(operands[2]) + " »");
    // Left unset until UnitFromLabel succeeds; nothing reads it before that.
    core::Unit unit;
    if (!core::UnitFromLabel(operands[1], unit))
        return wrongUse("unité inconnue « " + std::string(operands[1]) + " » (pc, a-l, j-l, h-l, min-l, s-l, ua ou Mkm)");
    // Exactly "-", even after "--", which only ends the options.
    const bool stream = std::string_view(operands[0]) == "-";
    if (header && !stream)
        return wrongUse("l'option « --entete » ne s'emploie qu'avec la VALEUR « - »");
    // 0 stands for no count asked for; it cannot be confused with a typed one, since
    // workersFromText refuses "0".
    std::size_t workers = 0;
    if (workersOption && !stream)
        return wrongUse("l'option « " + std::string(workersOption) + " » ne s'emploie qu'avec la VALEUR « - »");
    if (workersText && !workersFromText(workersText, workers))
        return wrongUse("nombre de travailleurs incorrect « " + std::string(workersText) + " » (un entier de 1 à 256)");

    char16_t separator;
    // The message is already written by then, so only the status is left to give. Coming after the
    // checks of the command line, unreadable settings never hide a wrong use.
    if (!sys::DecimalSeparator(separator))
        return 1;
    // Stays alive and unchanged until the function returns, so views may refer to these strings
    // throughout the conversion or the stream.
    std::u16string texts[core::kConstantCount];
    core::ConstantTexts views;
    for (std::size_t k = 0; k < core::kConstantCount; ++k) {
        if (constants[k]) {
            texts[k] = FromUtf8(constants[k]);
        } else {
            // The window's default value, not its comma text: a constant the user never
            // typed must read in every locale.
            texts[k] = core::kDefaultConstants[k];
            // Where the separator is a point, "365,25" becomes "365.25". A typed constant is not
            // adapted like this: its separator has to be the right one already.
            std::replace(texts[k].begin(), texts[k].end(), u',', separator);
        }
        views[k] = texts[k];
    }
    if (stream) {
        FdSource in(0);
        FdSink out(1), err(2);
        StreamOptions options{unit, views, separator, header};
        // As many workers as the processors this process may run on.
        options.workers = workers != 0 ? workers : std::min(ProcessorCount(), kMaxWorkers);
        return ConvertStream(options, in, out, err).status;
    }
    const std::u16string value = FromUtf8(operands[0]);

    const core::Conversion conversion = core::Convert(unit, value, views, separator);
    // Checked before any output is built, so a failed conversion leaves standard output empty.
    if (conversion.failure != core::Failure::None) {
        writeErr(ToUtf8(plat::msg::FailureText(conversion.Message())) + '\n');
        return 1;
    }
    std::string out;
    // Indexed by unit, so the conversion may give its writes in any order and the output still
    // follows the order of core::Unit, which the help promises.
    std::string lines[core::kUnitCount];
    // Taken from argv and not from value, so that the user's bytes come back without a trip
    // through UTF-16.
    lines[static_cast<int>(unit)] = operands[0];
    for (int i = 0; i < conversion.writeCount; ++i)
        lines[static_cast<int>(conversion.writes[static_cast<std::size_t>(i)].target)]
            = ToUtf8(conversion.writes[static_cast<std::size_t>(i)].Text());
    for (int u = 0; u < core::kUnitCount; ++u) {
        out += core::UnitLabel(static_cast<core::Unit>(u));
        out += '\t';
        out += lines[u];
        out += '\n';
    }
    // A full disk or a closed pipe is a failure, not a silent loss of the result.
    if (!writeOut(out)) {
        // errno has to be read straight after the failed write; another system or library call in
        // between could change it and give the wrong reason.
        writeErr(IoFailureMessage(errno, true));
        return 1;
    }
    return 0;
}

} // namespace vconvert
