// Writes a session as a script that the player replays: the options that
// shape the run first, then every input with its frame and the host's answers
// to the game's calls. Each line is handed to the system as it is made, so a
// session that crashes leaves every input up to the crash.
//
// Touches are caught where the game receives them: the recorder is the first
// handler of the director's touch dispatcher and claims every touch without
// swallowing it, so the game's handlers see the same touches as without it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "desktop_host.h"
#include "engine/touch.h"

class SessionRecorder final : public engine::TouchDelegate {
public:
    // Null (and one error line) when the file cannot be written.
    static std::unique_ptr<SessionRecorder> open(const std::string& path,
                                                 const std::vector<std::string>& options);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Touches are written only while listening, at `frame`: the player's input phase,
    // not the game's own frame (which replays them itself).
    void listen(long long frame) {
        listening_ = true;
        frame_ = frame;
    }
    void stopListening() { listening_ = false; }

    void event(long long frame, const char* verb);  // back, background, foreground
    void host(long long frame, const std::string& name, const std::vector<std::string>& args);
    void answered(long long frame, const std::string& method, const std::vector<HostReply>& replies);
    // The session stopped after `frames` frames; nothing is written after it.
    void end(long long frames);

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    SessionRecorder(std::FILE* file, std::string path) : file_(file), path_(std::move(path)) {}
    void touch(const char* verb, engine::Touch* touch);
    void write(const std::string& line);

    std::FILE* file_;
    std::string path_;
    bool listening_ = false;
    long long frame_ = 0;
};
