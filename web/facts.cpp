// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page generator takes from the module and from the desktop's About box, as
// JSON on standard output: the field capacity the module exports, and the version
// captions the desktop's About component gives for this very program, whose version
// resource is the desktop program's (it carries the same resource section).
//   {"fieldCapacity": 32767, "about": {"Label1": "...", ..., "Label9": "..."}}
// Exit status 1 when the program's version resource cannot be read.
#include "APropos.h"
#include "jsontext.h"
#include "module.h"
#include "versioncaptions.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<aboutcore::VersionCaptions> captions
        = apropos::VersionCaptionsOf(QCoreApplication::applicationFilePath());
    const auto empty = [](const aboutcore::VersionCaptions& c) {
        return std::all_of(c.text.begin(), c.text.end(), [](const std::u16string& t) { return t.empty(); });
    };
    if (!captions || empty(*captions)) {
        std::fprintf(stderr, "vantorel_web_facts: no version resource in %s\n", argv[0]);
        return 1;
    }
    std::string out = "{\"fieldCapacity\": " + std::to_string(vantorel_slot_capacity()) + ", \"about\": {";
    for (std::size_t i = 0; i < aboutcore::kVersionControlCount; ++i) {
        if (i > 0)
            out += ", ";
        out += '"' + std::string(aboutcore::ControlName(static_cast<aboutcore::VersionControl>(i)))
            + "\": " + web::JsonString(captions->text[i]);
    }
    out += "}}\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
