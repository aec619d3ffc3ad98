// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Command lines of vantorel-convert's one-value form, each with the regional settings it
// runs under: the converter's tests run them alone and as streams, the window's tests
// type the same into the real form.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// Supplies two tables of command lines and the environment to run them in. A WindowCase row states
// its parts separately: the constants index kConstantOptions and the unit indexes kLabels, so the
// order of those two arrays is part of what each row means. EnvironmentWithoutLocale gives the
// base environment to which a row's own settings are added. A UseCase row instead holds raw
// arguments together with the expected status and output. The later tables copy kFrench, kEnglish
// and kUsage while they are initialised, so these must stay defined above them.
extern char** environ;

namespace convtest {

// The regional-settings variables the converter reads, LC_ALL first.
inline const char* const kLocaleVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

// This process's environment ("NAME=value") without the regional-settings variables, so
// that a child sees only the settings a case gives it.
inline std::vector<std::string> EnvironmentWithoutLocale()
{
    // Holds copies of the entries, so the result stays valid if the process's environment is
    // changed afterwards.
    std::vector<std::string> env;
    // The environment is an array of pointers ended by a null one; it carries no count.
    for (char** e = environ; *e; ++e) {
        bool locale = false;
        // The name must match and be followed directly by "=". For "LANGUAGE=fr" the first four
        // characters match "LANG", but character 4 is "U", so the entry is kept. Testing strncmp
        // first also keeps the index inside the string: after a match the entry has at least
        // strlen(v) characters, so at worst its terminating null is read.
        for (const char* v : kLocaleVariables)
            locale = locale || (std::strncmp(*e, v, std::strlen(v)) == 0 && (*e)[std::strlen(v)] == '=');
        // Entries that stay keep their order; other locale variables such as LC_MESSAGES pass
        // through, since they are not in kLocaleVariables.
        if (!locale)
            env.emplace_back(*e);
    }
    return env;
}
// The position is the field index used in WindowCase::constants, so the order must follow Edit1 to
// Edit6. The pair {2, "365.25"} stands for --annee with that text.
inline const char* const kConstantOptions[]
    = {"--vitesse-lumiere", "--jour", "--annee", "--unite-astronomique", "--annee-lumiere", "--parsec"};
// The position is WindowCase::unit, 0 for pc to 7 for Mkm. The spelling counts: kUseCases expects
// "PC" to be refused as unknown.
inline const char* const kLabels[] = {"pc", "a-l", "j-l", "h-l", "min-l", "s-l", "ua", "Mkm"};

// One setting of a case. The rows use only names listed in kLocaleVariables; with another name,
// the entry inherited from this process would still be in the base environment beside the row's
// own.
struct Env {
    const char* variable;
    const char* value;
};

// Rows fill this struct by position, so a field moved or inserted in the middle shifts the values
// of each row. It has no field for the expected result.
struct WindowCase {
    // If it goes through fixture::CaseName to name a test, punctuation is lost: "full stop, '='
    // form" becomes "full_stop_form". Two rows should therefore differ in more than punctuation.
    const char* what;
    // Empty means that none of the three variables is set; several entries test which one takes
    // precedence.
    std::vector<Env> env;
    // Fields left out keep their defaults. The text is in the notation of the row's settings,
    // except where a row wants it refused.
    std::vector<std::pair<int, const char*>> constants; // field index 0..5 (Edit1..Edit6), text
    // Applies to all constants of the row and changes nothing when there are none. The constant
    // "-86400" is given as a separate argument, which tests that an option takes the next argument
    // even when it starts with "-".
    bool separateForm; // "--option TEXT" rather than "--option=TEXT"
    bool dashDash;
    // Passed as it stands: surrounding spaces, as in " 1,50 ", and the empty text are cases of
    // their own.
    const char* value;
    int unit; // 0..7, pc..Mkm
};

// The decimal separator is a comma here and a full stop in kEnglish, so a row's value and
// constants must be written to match the one it uses.
inline const std::vector<Env> kFrench = {{"LC_ALL", "fr_FR.UTF-8"}};
inline const std::vector<Env> kEnglish = {{"LC_ALL", "en_US.UTF-8"}};

// The first eight rows take the units 0 to 7 in turn. Where a bad constant shows depends on the
// source: the speed of light "abc" is read in the last step from pc (unit 0) but in the first from
// Mkm (unit 7), as ConversionSteps in conversion_cases.h lists. "1E4930" can be read, as the
// extended type reaches about 1.19E4932, but multiplying it by 206265 overflows; "1E5000" is
// already out of range when read.
inline const std::vector<WindowCase> kWindowCases = {
    // Each source unit.
    WindowCase{"pc", kFrench, {}, false, false, "2,5", 0}, WindowCase{"a-l", kFrench, {}, false, false, "2,5", 1},
    WindowCase{"j-l", kFrench, {}, false, false, "2,5", 2}, WindowCase{"h-l", kFrench, {}, false, false, "1", 3},
    WindowCase{"min-l", kFrench, {}, false, false, "2,5", 4}, WindowCase{"s-l", kFrench, {}, false, false, "2,5", 5},
    WindowCase{"ua", kFrench, {}, false, false, "1", 6}, WindowCase{"Mkm", kFrench, {}, false, false, "2,5E3", 7},
    WindowCase{"source kept as given", kFrench, {}, false, false, " 1,50 ", 1},
    // Full stop as separator, constants given in both forms.
    WindowCase{"full stop, '=' form", kEnglish, {{0, "299792.5"}, {2, "365.25"}}, false, false, "1.5", 7},
    WindowCase{"full stop, separate form", kEnglish, {{0, "299792.5"}, {2, "365.25"}}, true, false, "1.5", 3},
    WindowCase{"full stop, defaults in its notation", kEnglish, {}, false, false, "1", 1},
    WindowCase{"full stop, a given comma constant fails", kEnglish, {{2, "365,25"}}, false, false, "1", 1},
    WindowCase{"full stop, a given comma constant fails late", kEnglish, {{0, "299792,5"}}, false, false, "1.5", 0},
    WindowCase{"comma settings of German", {{"LANG", "de_DE.UTF-8"}}, {}, false, false, "1,5", 0},
    WindowCase{"LANG alone names the locale", {{"LANG", "en_GB.UTF-8"}}, {{2, "365.25"}}, false, false, "1.5", 2},
    WindowCase{"LC_NUMERIC before LANG",
               {{"LANG", "fr_FR.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}},
               {{2, "365.25"}},
               false,
               false,
               "1.5",
               2},
    WindowCase{
        "LC_ALL before LC_NUMERIC", {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}}, {}, false, false, "1,5", 2},
    WindowCase{"C names no locale: French", {{"LC_ALL", "C"}}, {}, false, false, "1,5", 2},
    WindowCase{"C.UTF-8 names no locale: French", {{"LANG", "C.UTF-8"}}, {}, false, false, "1,5", 2},
    WindowCase{"nothing set: French", {}, {}, false, false, "1,5", 2},
    WindowCase{"Arabic separator", {{"LC_ALL", "ar_EG.UTF-8"}}, {{0, "299792٫5"}, {2, "365٫25"}}, false, false, "1٫5", 5},
    WindowCase{"a name outside the table", {{"LC_ALL", "en_XX"}}, {{0, "299792.5"}, {2, "365.25"}}, false, false, "1.5", 5},
    WindowCase{"another name outside the table", {{"LC_ALL", "fr_XX.UTF-8"}}, {}, false, false, "1,5", 5},
    // Constants.
    WindowCase{"every constant given",
               kFrench,
               {{0, "300000"}, {1, "86400,002"}, {2, "365,2422"}, {3, "1"}, {4, "63241,077"}, {5, "206264,806"}},
               false,
               false,
               "1",
               0},
    WindowCase{"every constant given, separate form",
               kFrench,
               {{0, "300000"}, {1, "86400,002"}, {2, "365,2422"}, {3, "1"}, {4, "63241,077"}, {5, "206264,806"}},
               true,
               false,
               "1",
               7},
    WindowCase{"the astronomical unit is never read", kFrench, {{3, "abc"}}, false, false, "1", 6},
    WindowCase{"a constant that starts with '-'", kFrench, {{1, "-86400"}}, true, false, "1", 1},
    // Negative values.
    WindowCase{"negative after --", kFrench, {}, false, true, "-1", 1},
    WindowCase{"negative without --", kFrench, {}, false, false, "-1E-3", 0},
    // Failures.
    WindowCase{"empty value", kFrench, {}, false, false, "", 1},
    // A lone "-" as VALUE is the stream form, where its lines are checked.
    WindowCase{"lone sign", kFrench, {}, false, false, "+", 5},
    WindowCase{"full stop under French settings", kFrench, {}, false, false, "1.5", 1},
    WindowCase{"letters", kFrench, {}, false, false, "été", 2},
    WindowCase{"bad constant late in the steps", kFrench, {{0, "abc"}}, false, false, "1", 0},
    WindowCase{"bad constant at the first step", kFrench, {{0, "abc"}}, false, false, "1", 7},
    WindowCase{"zero division", kFrench, {{5, "0"}}, false, false, "2", 2},
    WindowCase{"zero over zero", kFrench, {{4, "0"}}, false, false, "0", 0},
    WindowCase{"overflow", kFrench, {}, false, false, "1E4930", 0},
    WindowCase{"exponent too large to read", kFrench, {}, false, false, "1E5000", 6}};

// Wrong uses of the command line and --help / --version, under French settings: the
// status and both outputs (for --help, its first line).
struct UseCase {
    const char* what;
    // The arguments after the program's name, one string each; nothing is split at spaces.
    std::vector<std::string> args;
    // 0 for --version and --help, 2 for a wrong use, where err ends with kUsage, and 1 when the
    // command line is accepted but the conversion fails, where err is the message alone.
    int status;
    std::string out; // exact, or the first line for --help
    // Compared with its final line break; empty in the rows with status 0.
    std::string err;
};

// Follows the specific message in each row with status 2. Its first line is also written out in
// the two --help rows, so a change of wording must be made there too.
inline const std::string kUsage = "Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ\n"
                                  "Saisissez « vantorel-convert --help » pour plus d'informations.\n";

// Several rows come in pairs around a limit. "--5" is an unknown option, but after "--" it is a
// value that fails to parse, so the status goes from 2 to 1. The worker counts 0 and 257 lie just
// outside the accepted 1 to 256, and "+2" is refused for its sign. In "options after the
// operands", --parsec is still read as an option after "2 j-l", and its 0 then causes the division
// by zero.
inline const std::vector<UseCase> kUseCases = {
    UseCase{"version", {"--version"}, 0, "vantorel-convert 1.0\n", ""},
    UseCase{"help", {"--help"}, 0, "Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ\n", ""},
    UseCase{"help wins over what follows",
            {"--help", "--nope"},
            0,
            "Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ\n",
            ""},
    UseCase{"unknown unit",
            {"1", "km"},
            2,
            "",
            "vantorel-convert : unité inconnue « km » (pc, a-l, j-l, h-l, min-l, s-l, ua ou Mkm)\n" + kUsage},
    UseCase{"unit labels are exact",
            {"1", "PC"},
            2,
            "",
            "vantorel-convert : unité inconnue « PC » (pc, a-l, j-l, h-l, min-l, s-l, ua ou Mkm)\n" + kUsage},
    UseCase{"unknown option", {"--foo", "1", "pc"}, 2, "", "vantorel-convert : option inconnue « --foo »\n" + kUsage},
    UseCase{
        "unknown option with a value", {"--foo=1", "1", "pc"}, 2, "", "vantorel-convert : option inconnue « --foo »\n" + kUsage},
    UseCase{"missing option argument",
            {"1", "pc", "--jour"},
            2,
            "",
            "vantorel-convert : l'option « --jour » demande un argument\n" + kUsage},
    UseCase{"argument to --version",
            {"--version=2"},
            2,
            "",
            "vantorel-convert : l'option « --version » ne prend pas d'argument\n" + kUsage},
    UseCase{"no operand", {}, 2, "", "vantorel-convert : il manque la VALEUR et l'UNITÉ\n" + kUsage},
    UseCase{"no unit", {"1"}, 2, "", "vantorel-convert : il manque l'UNITÉ\n" + kUsage},
    UseCase{"options only", {"--parsec=1"}, 2, "", "vantorel-convert : il manque la VALEUR et l'UNITÉ\n" + kUsage},
    UseCase{"too many operands", {"1", "pc", "2"}, 2, "", "vantorel-convert : argument en trop « 2 »\n" + kUsage},
    UseCase{"a double dash value is an option", {"--5", "pc"}, 2, "", "vantorel-convert : option inconnue « --5 »\n" + kUsage},
    UseCase{"after -- nothing is an option", {"--", "--5", "pc"}, 1, "", "'--5' n'est pas une valeur flottante correcte.\n"},
    UseCase{"options after the operands", {"2", "j-l", "--parsec", "0"}, 1, "", "Division flottante par zéro.\n"},
    UseCase{"a header needs the stream form",
            {"--entete", "1", "pc"},
            2,
            "",
            "vantorel-convert : l'option « --entete » ne s'emploie qu'avec la VALEUR « - »\n" + kUsage},
    UseCase{"argument to --entete",
            {"--entete=1", "-", "pc"},
            2,
            "",
            "vantorel-convert : l'option « --entete » ne prend pas d'argument\n" + kUsage},
    UseCase{"workers need the stream form",
            {"-j", "2", "1", "pc"},
            2,
            "",
            "vantorel-convert : l'option « -j » ne s'emploie qu'avec la VALEUR « - »\n" + kUsage},
    UseCase{"workers in the long form need the stream form too",
            {"--travailleurs=2", "1", "pc"},
            2,
            "",
            "vantorel-convert : l'option « --travailleurs » ne s'emploie qu'avec la VALEUR « - »\n" + kUsage},
    UseCase{
        "-j without its number", {"-", "pc", "-j"}, 2, "", "vantorel-convert : l'option « -j » demande un argument\n" + kUsage},
    UseCase{"--travailleurs without its number",
            {"-", "pc", "--travailleurs"},
            2,
            "",
            "vantorel-convert : l'option « --travailleurs » demande un argument\n" + kUsage},
    UseCase{"no zero workers",
            {"-j0", "-", "pc"},
            2,
            "",
            "vantorel-convert : nombre de travailleurs incorrect « 0 » (un entier de 1 à 256)\n" + kUsage},
    UseCase{"no more than 256 workers",
            {"--travailleurs", "257", "-", "pc"},
            2,
            "",
            "vantorel-convert : nombre de travailleurs incorrect « 257 » (un entier de 1 à 256)\n" + kUsage},
    UseCase{"workers are a whole number",
            {"-j", "+2", "-", "pc"},
            2,
            "",
            "vantorel-convert : nombre de travailleurs incorrect « +2 » (un entier de 1 à 256)\n" + kUsage},
    UseCase{"after -- -j is a value", {"--", "-j", "pc"}, 1, "", "'-j' n'est pas une valeur flottante correcte.\n"},
    UseCase{"the stream form checks its unit first",
            {"-", "km"},
            2,
            "",
            "vantorel-convert : unité inconnue « km » (pc, a-l, j-l, h-l, min-l, s-l, ua ou Mkm)\n" + kUsage}};

} // namespace convtest
