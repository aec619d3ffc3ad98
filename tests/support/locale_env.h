/*
 * The constructor and the destructor walk the same list of names: the first notes each earlier
 * value before it changes the variable, the second puts it back. The environment belongs to the
 * whole process, so nested scopes must end in reverse order.
 */
#pragma once
// Sets the regional-settings variables for one scope (nullptr: unset) and restores
// what they were after.
#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <optional>

namespace fixture {

class LocaleEnv {
public:
    LocaleEnv(const char* lcAll, const char* lcMessages, const char* lang, const char* lcNumeric = nullptr,
              const char* lcTime = nullptr)
    {
        // Same order as kNames, since the loop pairs the two by index.
        const std::array<const char*, kNames.size()> values{lcAll, lcMessages, lang, lcNumeric, lcTime};
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (qEnvironmentVariableIsSet(kNames[i]))
                m_saved[i] = qgetenv(kNames[i]);
            if (values[i])
                qputenv(kNames[i], values[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    ~LocaleEnv()
    {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (m_saved[i])
                qputenv(kNames[i], *m_saved[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    LocaleEnv(const LocaleEnv&) = delete;
    LocaleEnv& operator=(const LocaleEnv&) = delete;

private:
    static constexpr std::array<const char*, 5> kNames{"LC_ALL", "LC_MESSAGES", "LANG", "LC_NUMERIC", "LC_TIME"};
    // An empty optional means the variable was unset, which differs from set to empty text.
    std::array<std::optional<QByteArray>, kNames.size()> m_saved;
};

} // namespace fixture
