// Pictures that arrive as bytes (a download) kept as files: decoded by their
// content (PNG or JPEG only) and written as RGB PNG on a worker thread, so a
// large picture never stalls a frame. The file is written under a temporary
// name and renamed into place: it is whole or absent, never half written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

namespace PictureStore {
// Decodes `bytes` and writes them to `fullPath`. `done` runs on the frame
// thread with an empty text once the file is in place, or with the reason
// nothing was written (then no file, temporary or not, is left).
void saveAsRgbPng(std::vector<uint8_t> bytes, std::string fullPath,
                  std::function<void(const std::string& error)> done);
// Blocks until every save asked for so far has finished its work (their
// `done` calls still wait for the frame thread).
void waitForPending();
}  // namespace PictureStore

}  // namespace engine
