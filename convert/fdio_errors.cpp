// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The French texts of the errno values that fdio.h's implementations give, the same on
// every system.
#include "fdio.h"

#include <cerrno>
#include <string>

namespace vconvert {

std::string SystemErrorText(int error, bool writing)
{
    switch (error) {
    case ENOSPC:
        return "plus de place sur le périphérique";
#ifdef EDQUOT // not in every C library's <cerrno> (mingw-w64's)
    case EDQUOT:
        return "quota de disque dépassé";
#endif
    case EFBIG:
        return "fichier trop volumineux";
    case EIO:
        return "erreur d'entrée-sortie";
    case EPIPE:
        return "le lecteur de la sortie s'est arrêté";
    case EBADF:
        return writing ? "sortie standard fermée" : "entrée standard fermée";
    case EISDIR:
        return "c'est un dossier";
    case EACCES:
        return "permission refusée";
    case EPERM:
        return "opération non permise";
    case ENOMEM:
        return "mémoire insuffisante";
    default:
        return "erreur système n° " + std::to_string(error);
    }
}

} // namespace vconvert
