/*
 * Writes the script a line at a time. The opening call puts two remark lines and the `recording`
 * line with the options first; after that the events, host calls, replies and touches are
 * formatted as text starting with their frame number and go through one write method. Touches take
 * their frame from the last listen call, the rest from their caller. A null file marks a recording
 * that has ended or failed, and whatever comes later is dropped.
 */
#include "session_recorder.h"

#include "engine/log.h"
#include "input_script.h"

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& path,
                                                       const std::vector<std::string>& options) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        engine::logLevel(engine::LogLevel::Error, "PLAYER: cannot write the recording \"%s\"", path.c_str());
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it. From here on the recorder
    // owns the file.
    std::unique_ptr<SessionRecorder> recorder(new SessionRecorder(file, path));
    recorder->write("# A Vantorel session: `vantorel --headless --script FILE` plays it again, from a copy");
    recorder->write("# of the data folder it started with.");
    std::string line = "recording";
    for (const std::string& option : options) line += " " + scriptWord(option);
    recorder->write(line);
    return recorder;
}

SessionRecorder::~SessionRecorder() {
    if (file_) std::fclose(file_);
}

void SessionRecorder::write(const std::string& line) {
    if (!file_) return;
    if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) < 0 || std::fflush(file_) != 0) {
        engine::logLevel(engine::LogLevel::Error,
                         "PLAYER: the recording \"%s\" cannot be written; it stops here", path_.c_str());
        // Clearing the pointer after closing keeps the destructor from closing twice and makes
        // later writes return at once, so the error is logged a single time.
        std::fclose(file_);
        file_ = nullptr;
    }
}

void SessionRecorder::event(long long frame, const char* verb) { write(std::to_string(frame) + " " + verb); }

void SessionRecorder::host(long long frame, const std::string& name, const std::vector<std::string>& args) {
    std::string line = std::to_string(frame) + " host " + scriptWord(name);
    for (const std::string& arg : args) line += " " + scriptWord(arg);
    write(line);
}

// The replies follow their call in order and under the same frame number: a call at frame 12 with
// two replies gives one `12 called` line and two `12 reply` lines.
void SessionRecorder::answered(long long frame, const std::string& method,
                               const std::vector<HostReply>& replies) {
    const std::string at = std::to_string(frame);
    write(at + " called " + scriptWord(method));
    for (const HostReply& reply : replies) {
        std::string line = at + " reply " + scriptWord(reply.callback);
        for (const std::string& arg : reply.args) line += " " + scriptWord(arg);
        write(line);
    }
}

// The end line carries the number of frames run, not the index of the last one.
void SessionRecorder::end(long long frames) {
    write(std::to_string(frames) + " end");
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void SessionRecorder::touch(const char* verb, engine::Touch* touch) {
    if (!listening_) return;
    const engine::Vec2 at = touch->getLocation();
    write(std::to_string(frame_) + " " + verb + " " + scriptNumber(at.x) + " " + scriptNumber(at.y));
}

bool SessionRecorder::onTouchBegan(engine::Touch* t) {
    touch("touch-down", t);
    return true;
}

void SessionRecorder::onTouchMoved(engine::Touch* t) { touch("touch-move", t); }
void SessionRecorder::onTouchEnded(engine::Touch* t) { touch("touch-up", t); }
void SessionRecorder::onTouchCancelled(engine::Touch* t) { touch("touch-cancel", t); }
