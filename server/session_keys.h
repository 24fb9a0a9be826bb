#pragma once

// Keys of the session state the package routines keep
// (db::Connection::sessionValue), shared by the routines and the host.

namespace norva::server {

// Keys of the session state the routines keep (db::Connection::sessionValue).
namespace session_key {
// Current company (PKG_NORVA.SET_EMPRESA); null until the first SET_EMPRESA.
inline constexpr const char* company = "NORVA.EMPRESA";
// Formats recorded by NORVA.SET_NLS_PARAMETERS.
inline constexpr const char* nlsDateFormat = "NLS_DATE_FORMAT";
inline constexpr const char* nlsNumericCharacters = "NLS_NUMERIC_CHARACTERS";
inline constexpr const char* nlsLanguage = "NLS_LANGUAGE";
// The session's language (1 Portuguese, 2 Spanish, 3 English), as the host
// hands it over in LANGUAGE; Portuguese while unset.
inline constexpr const char* language = "NORVA.IDIOMA";
// Prefix of the key set to 1 when SET ROLE enabled a role ("ROLE.NORVA_USER").
inline constexpr const char* rolePrefix = "ROLE.";
} // namespace session_key

} // namespace norva::server
