// vantorel-convert: one distance in the eight units of the window, with the window's
// own conversion, texts and messages. Links no Qt, so that it starts quickly.
#include "conversion.h"
#include "extended.h"
#include "localename.h"
#include "messages.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kProgram = "vantorel-convert";

constexpr const char kUsage[] = "Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ\n";

constexpr const char kHelp[] =
    "Utilisation : vantorel-convert [OPTIONS] [--] VALEUR UNITÉ\n"
    "Convertit une distance astronomique dans les huit unités de Vantorel, avec les\n"
    "calculs et les textes de la fenêtre.\n"
    "\n"
    "UNITÉ est l'une de : pc, a-l, j-l, h-l, min-l, s-l, ua, Mkm.\n"
    "VALEUR se lit comme le champ de cette unité : séparateur décimal des réglages\n"
    "régionaux, exposant E facultatif. Une VALEUR qui commence par « - » est un\n"
    "nombre, pas une option.\n"
    "\n"
    "Constantes de l'onglet Unités, chacune lue comme son champ (défaut entre crochets) :\n"
    "  --vitesse-lumiere=TEXTE     vitesse de la lumière, Km/s [299792,5]\n"
    "  --jour=TEXTE                jour, s [86400]\n"
    "  --annee=TEXTE               année, jours [365,25]\n"
    "  --unite-astronomique=TEXTE  unité astronomique, km [149597870] ; aucun calcul\n"
    "                              ne la lit, comme dans la fenêtre\n"
    "  --annee-lumiere=TEXTE       année lumière, ua [63250]\n"
    "  --parsec=TEXTE              parsec, ua [206265]\n"
    "La forme « --option TEXTE » convient aussi.\n"
    "\n"
    "  --help                      affiche cette aide et quitte\n"
    "  --version                   affiche la version et quitte\n"
    "  --                          met fin aux options\n"
    "\n"
    "Sortie : huit lignes « UNITÉ<tabulation>TEXTE » dans l'ordre pc, a-l, j-l, h-l,\n"
    "min-l, s-l, ua, Mkm ; chaque TEXTE est celui du champ de la fenêtre, la ligne\n"
    "de l'UNITÉ donnée reprend VALEUR telle quelle.\n"
    "\n"
    "Réglages régionaux : LC_ALL, puis LC_NUMERIC, puis LANG ; réglages français\n"
    "quand aucune ne nomme de paramètres régionaux (absente, C, POSIX, C.UTF-8).\n"
    "\n"
    "Code de retour : 0 si la conversion réussit ; 1 si elle échoue (le message de la\n"
    "boîte d'erreur de la fenêtre sur la sortie d'erreur) ; 2 si la commande est mal\n"
    "employée.\n";

constexpr const char* kOptions[core::kConstantCount] = {"--vitesse-lumiere", "--jour", "--annee",
                                                        "--unite-astronomique", "--annee-lumiere", "--parsec"};

struct LocaleEntry {
    const char* name;
    char16_t separator;
};
constexpr LocaleEntry kLocales[] = {
#include "localetable.inc"
};

// UTF-8 to UTF-16; a byte that starts no valid sequence becomes U+FFFD.
std::u16string fromUtf8(std::string_view in)
{
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const auto b = static_cast<unsigned char>(in[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < in.size() + (extra == 0 ? 1 : 0);
        for (int k = 1; ok && k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
            ok = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string toUtf8(std::u16string_view in)
{
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (in[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

int wrongUse(const std::string& message)
{
    std::fprintf(stderr, "%s : %s\n%sSaisissez « %s --help » pour plus d'informations.\n", kProgram, message.c_str(), kUsage,
                 kProgram);
    return 2;
}

// The window's own module, next to the program in the build tree and under
// lib/vantorel/modules once installed.
bool separatorFromModule(const std::string& localeName, char16_t& separator)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return false;
    std::string path(self, static_cast<std::size_t>(n));
    path.erase(path.rfind('/') + 1);
    path += "../lib/vantorel/modules/vantorel-locale.so";
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return false;
    using Reader = unsigned (*)(const char*);
    const auto read = reinterpret_cast<Reader>(dlsym(module, "vantorel_decimal_separator"));
    if (!read)
        return false;
    separator = static_cast<char16_t>(read(localeName.c_str()));
    return true; // left loaded: Qt's globals stay valid until the process ends
}

// The decimal separator the window would read from the environment.
bool decimalSeparator(char16_t& separator)
{
    const std::string name = plat::LocaleNameFromEnvironmentBytes("LC_NUMERIC");
    const auto* end = std::end(kLocales);
    const auto* it = std::lower_bound(std::begin(kLocales), end, name,
                                      [](const LocaleEntry& e, const std::string& n) { return std::string_view(e.name) < n; });
    if (it != end && name == it->name) {
        separator = it->separator;
        return true;
    }
    if (separatorFromModule(name, separator))
        return true;
    std::fprintf(stderr, "%s : réglages régionaux « %s » illisibles (module vantorel-locale.so introuvable)\n", kProgram,
                 name.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const char* constants[core::kConstantCount] = {};
    std::vector<const char*> operands;
    bool optionsEnd = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnd || arg.size() < 2 || arg.substr(0, 2) != "--") {
            operands.push_back(argv[i]);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        if (name == "--help" || name == "--version") {
            if (equals != std::string_view::npos)
                return wrongUse("l'option « " + std::string(name) + " » ne prend pas d'argument");
            if (name == "--help")
                std::fputs(kHelp, stdout);
            else
                std::fputs("vantorel-convert " VANTOREL_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        const auto* option = std::find(std::begin(kOptions), std::end(kOptions), name);
        if (option == std::end(kOptions))
            return wrongUse("option inconnue « " + std::string(name) + " »");
        const auto index = static_cast<std::size_t>(option - std::begin(kOptions));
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
    core::Unit unit;
    if (!core::UnitFromLabel(operands[1], unit))
        return wrongUse("unité inconnue « " + std::string(operands[1]) + " » (pc, a-l, j-l, h-l, min-l, s-l, ua ou Mkm)");

    plat::SetFPUEnvironment();
    char16_t separator;
    if (!decimalSeparator(separator))
        return 1;
    const std::u16string value = fromUtf8(operands[0]);
    std::u16string texts[core::kConstantCount];
    core::ConstantTexts views = core::kDefaultConstants;
    for (std::size_t k = 0; k < core::kConstantCount; ++k)
        if (constants[k]) {
            texts[k] = fromUtf8(constants[k]);
            views[k] = texts[k];
        }

    const core::Conversion conversion = core::Convert(unit, value, views, separator);
    if (conversion.failure != core::Failure::None) {
        std::fprintf(stderr, "%s\n", toUtf8(plat::msg::FailureText(conversion.Message())).c_str());
        return 1;
    }
    std::string out;
    std::string lines[core::kUnitCount];
    lines[static_cast<int>(unit)] = operands[0];
    for (int i = 0; i < conversion.writeCount; ++i)
        lines[static_cast<int>(conversion.writes[static_cast<std::size_t>(i)].target)] =
            toUtf8(conversion.writes[static_cast<std::size_t>(i)].Text());
    for (int u = 0; u < core::kUnitCount; ++u) {
        out += core::UnitLabel(static_cast<core::Unit>(u));
        out += '\t';
        out += lines[u];
        out += '\n';
    }
    // A full disk or a closed pipe is a failure, not a silent loss of the result.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%s : erreur d'écriture : %s\n", kProgram, std::strerror(errno));
        return 1;
    }
    return 0;
}
