#pragma once
// Reading, repairing and writing orvanto.ini for the student program.
#include "core/configcodec.h"

#include <QByteArray>

namespace orv {
// Fills the configuration settings from <ProgramPath>/orvanto.ini; repairs or
// recreates the file when needed (with the messages the instructor sees).
// The defaults are written only where the folder can be searched and holds
// no file of that name; a file there that cannot be read leaves the defaults
// in use for this run, with a message. A program folder that is not there or
// cannot be searched is told, and the program ends: false then (the end has
// been asked for).
bool ReadConfigFile();
// The whole file as the student program writes it: the header lines, a
// writer line naming Orvanto and its version, and the settings' data line
// with freshly drawn random digits.
QByteArray studentConfigFileBytes(const ConfigSettings& s);
// Writes the file from the settings; on failure says so and ends the program.
// Returns false when it failed (the program end has then been asked for).
bool WriteConfigFile();
// Sets the configuration settings to their defaults (SoundOn untouched).
void SetConfigDefaults();
}
