/*
 * Looks an errno value up in a fixed switch and returns its German text as a string of its own.
 * The value comes as an argument and the global errno is not read, so a caller can save it, clean
 * up and ask afterwards, as ReplaceFileWhole does.
 */
#include "engine/io/error_text.h"

#include <cerrno>
#include <cstring>

std::string ErrorText(int error) {
  switch (error) {
    case EPERM:
      return "Vorgang nicht erlaubt";
    case ENOENT:
      return "Datei oder Verzeichnis nicht gefunden";
    case EIO:
      return "Ein-/Ausgabefehler";
    case ENXIO:
      return "Gerät oder Adresse nicht vorhanden";
    case EBADF:
      return "Ungültiger Dateideskriptor";
    // On Linux EWOULDBLOCK has the same value, so it gets this text too, and a case of its own
    // would not compile.
    case EAGAIN:
      return "Ressource zur Zeit nicht verfügbar";
    case ENOMEM:
      return "Nicht genügend Speicher verfügbar";
    case EACCES:
      return "Keine Berechtigung";
    case EBUSY:
      return "Gerät oder Ressource belegt";
    case EEXIST:
      return "Datei existiert bereits";
    case EXDEV:
      return "Verweis über Dateisystemgrenzen hinweg";
    case ENODEV:
      return "Gerät nicht vorhanden";
    case ENOTDIR:
      return "Ist kein Verzeichnis";
    case EISDIR:
      return "Ist ein Verzeichnis";
    case EINVAL:
      return "Ungültiges Argument";
    case ENFILE:
      return "Zu viele offene Dateien im System";
    case EMFILE:
      return "Zu viele offene Dateien";
    case ETXTBSY:
      return "Programmdatei wird benutzt";
    case EFBIG:
      return "Datei zu groß";
    case ENOSPC:
      return "Kein Platz mehr auf dem Gerät";
    case EROFS:
      return "Dateisystem nur lesbar";
    case EPIPE:
      return "Leser hat die Verbindung geschlossen";
    case ENAMETOOLONG:
      return "Dateiname zu lang";
    case ELOOP:
      return "Zu viele Ebenen symbolischer Verknüpfungen";
    case EOVERFLOW:
      return "Wert zu groß für den Datentyp";
    // EOPNOTSUPP shares this value on Linux and is covered here as well.
    case ENOTSUP:
      return "Vorgang nicht unterstützt";
    case ETIMEDOUT:
      return "Zeitüberschreitung";
    case ESTALE:
      return "Veraltete Dateizugriffsnummer";
    case EDQUOT:
      return "Speicherkontingent überschritten";
    default:
      // A later strerror call may overwrite its buffer; the returned std::string holds a copy.
      return std::strerror(error);
  }
}
