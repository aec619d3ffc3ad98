// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Sets the regional-settings variables for one scope (nullptr: unset) and restores
// what they were after.
#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace fixture {

// Holds five regional variables at chosen values while an object lives. The constructor saves each
// variable before changing it, and the destructor writes the saved values back; an empty entry in
// m_saved means the variable was unset and is unset again. The environment belongs to the whole
// process, so nested objects must end in reverse order, as scopes do. Copying is deleted because a
// second destructor would restore twice.
class LocaleEnv {
public:
    LocaleEnv(const char* lcAll, const char* lcMessages, const char* lang, const char* lcNumeric = nullptr,
              const char* lcTime = nullptr)
    {
        // The order must match kNames, since both are read with the same index.
        const std::array<const char*, kNames.size()> values{lcAll, lcMessages, lang, lcNumeric, lcTime};
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            // An empty but set variable counts as set, and comes back empty rather than unset.
            if (qEnvironmentVariableIsSet(kNames[i]))
                m_saved[i] = qgetenv(kNames[i]);
            if (values[i])
                qputenv(kNames[i], values[i]);
            else
                qunsetenv(kNames[i]);
        }
    }
    // Only the variables named, as given; every other regional variable unset.
    explicit LocaleEnv(const std::vector<std::pair<const char*, const char*>>& settings)
        : LocaleEnv(find(settings, "LC_ALL"), find(settings, "LC_MESSAGES"), find(settings, "LANG"), find(settings, "LC_NUMERIC"),
                    find(settings, "LC_TIME"))
    {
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
    static const char* find(const std::vector<std::pair<const char*, const char*>>& settings, const char* name)
    {
        // The first entry of that name wins; a null result leaves the variable unset.
        for (const auto& [variable, value] : settings)
            if (std::strcmp(variable, name) == 0)
                return value;
        return nullptr;
    }
    static constexpr std::array<const char*, 5> kNames{"LC_ALL", "LC_MESSAGES", "LANG", "LC_NUMERIC", "LC_TIME"};
    std::array<std::optional<QByteArray>, kNames.size()> m_saved;
};

} // namespace fixture
