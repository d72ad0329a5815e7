// The game's sounds and music, synthesised and encoded as MP3 (mono, 22.05 kHz).
#pragma once

#include <string>

namespace assetgen {

bool isKnownSound(const std::string& name);
bool writeSound(const std::string& name, const std::string& path, std::string& error);

}  // namespace assetgen
