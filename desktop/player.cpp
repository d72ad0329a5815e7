#include "player.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "App/GameApplication.h"
#include "Autopilot/Autopilot.h"
#include "Persistence/DatabaseManager.h"
#include "Social/FriendsScreen.h"
#include "audio_tee.h"
#include "demo_application.h"
#include "desktop_host.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/frame_thread.h"
#include "engine/image.h"
#include "engine/input_observer.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "engine/texture_cache.h"
#include "engine/wall_clock.h"
#include "frame_times.h"
#include "gl_renderer.h"
#include "input_script.h"
#include "offscreen_context.h"
#include "offscreen_start.h"
#include "sdl_audio.h"
#include "sdl_window.h"
#include "session_recorder.h"
#include "startup_timer.h"
#include "state_dump.h"

using namespace engine;

namespace {

constexpr float FrameTime = 1.0f / 60;

// The signal that asked the player to stop (SIGTERM or SIGINT), 0 until one
// came. The handler only sets it; the frame loop looks at it once a frame.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void askToStop(int signal) { stopSignal = signal; }

// SIGTERM and SIGINT stop the player cleanly at the next frame. The handler
// is taken away as it runs: a second Ctrl-C ends a player that no longer
// stops by itself.
void catchStopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = askToStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

const char* signalName(int signal) { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vantorel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vantorel";
    return "./vantorel-data";
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

// The host's answers from a recording being replayed, or into one being made.
class Player final : public HostAnswerLog {
public:
    explicit Player(const PlayerOptions& options) : options_(options) {}
    int run();

    void answered(const std::string& method, const std::vector<HostReply>& replies) override;
    bool recorded(const std::string& method, std::vector<HostReply>& replies) override;

private:
    bool loadScript();
    void openRecording();
    void listenForInput();
    void checkRecordedAnswers(long long before);
    void connectDisplay();
    bool setUpPlatform();
    bool setUpGraphics();
    // The output's size in pixels: the window's drawable, or the offscreen size asked for.
    Size outputSize() const;
    void apply(const ScriptEvent& event);
    void back();
    void enterBackground();
    void enterForeground();
    bool openCommitLog();
    void screenshot(const std::string& path);
    void writeScreenshot(const std::string& path, const Image& image);
    void finish();

    PlayerOptions options_;
    // The log lines, sounds and host calls of the run, kept only for a dump:
    // a session left running for a day keeps nothing of them.
    std::vector<std::string> logLines_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<AudioTee> audioTee_;
    DesktopHostCalls hostHandlers_;
    std::unique_ptr<RecordingHostTee> hostTee_;
    std::unique_ptr<UserPreferences> preferences_;
    std::unique_ptr<ManualWallClock> clock_;  // --clock: moves with the frames
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<OffscreenStart>
        offscreenStart_;  // the context and renderer, made while the game launches
    std::unique_ptr<OffscreenContext> offscreen_;
    std::unique_ptr<GLRenderer> renderer_;
    std::unique_ptr<Application> application_;
    std::unique_ptr<Autopilot> autopilot_;  // --autoplay: flies the runs through the touch input
    Script script_;                         // the events are only the inputs; a recording's answers are below
    // A recording's answers to the game's calls, in frame order.
    struct RecordedAnswer {
        long long frame = 0;
        std::string method;
        std::vector<HostReply> replies;
        int line = 0;
        bool used = false;
    };
    std::vector<RecordedAnswer> answers_;
    std::size_t answersChecked_ = 0;             // those before are used or reported
    std::unique_ptr<SessionRecorder> recorder_;  // --record
    std::unique_ptr<FrameTimes> frameTimes_;
    std::unique_ptr<StartupTimer> startup_;  // --startup
    int busiestFrame_ = 0;                   // the most draw calls a frame took
    Image lastFrame_;  // in a window, the frame last shown (its back buffer is gone once shown)
    long long frame_ = 0;
    long long drawnFrames_ = 0;  // frames drawn to the end (not in the background)
    bool background_ = false;
    bool quit_ = false;
    int commitLog_ = -1;  // --commit-log: the file, written unbuffered
};

// A window when one is wanted and a display exists. Without a display, a
// plain start (no --frames) still shows something useful: a minute of the
// game played offscreen, with a screenshot every ten seconds.
void Player::connectDisplay() {
    if (options_.headless) return;
    // Only the display is looked for here: the window itself, which loads the
    // graphics driver, opens once the game has launched (setUpGraphics).
    window_ = SdlWindow::connect(options_.width, options_.height, Director::getInstance()->getWinSize());
    if (window_) return;
    options_.headless = true;
    if (options_.frames > 0) {
        log("PLAYER: no window; running offscreen");
        return;
    }
    options_.frames = 60 * 60;
    options_.autoplay = true;
    if (options_.screenshotEvery == 0) {
        options_.screenshotEvery = 600;
        options_.screenshotDir =
            (options_.dataDir.empty() ? defaultDataDir() : options_.dataDir) + "/screenshots";
    }
    log("PLAYER: no window; playing a minute offscreen, with screenshots in \"%s\"",
        options_.screenshotDir.c_str());
}

bool Player::setUpPlatform() {
    std::error_code ec;
    std::string dataDir = options_.dataDir.empty() ? defaultDataDir() : options_.dataDir;
    std::filesystem::create_directories(dataDir, ec);
    if (!std::filesystem::is_directory(dataDir)) {
        logLevel(LogLevel::Error, "PLAYER: cannot use \"%s\" as the data folder", dataDir.c_str());
        return false;
    }
    Platform::setWritablePath(dataDir);
    if (!options_.commitLog.empty() && !openCommitLog()) return false;
    preferences_ = std::make_unique<UserPreferences>(Platform::writablePath() + "UserDefault.xml");
    Platform::setPreferences(preferences_.get());

    const auto autopilotSeed = options_.seed.value_or(1);
    std::string resources = options_.resources.empty() ? VANTOREL_DEFAULT_RESOURCES : options_.resources;
    if (!std::filesystem::is_directory(resources))
        logLevel(LogLevel::Error, "PLAYER: no resources in \"%s\"", resources.c_str());
    if (resources.back() != '/') resources += '/';
    FileUtils::getInstance().setResourceRoot(resources);

    if (!options_.record.empty()) {
        // A recorded run is replayed from its seed and its clock: pick them when not given.
        if (!options_.seed)
            options_.seed = (std::uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
        if (!options_.clock)
            options_.clock = std::floor(
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    }
    if (options_.seed) RandomSource::shared().seed(*options_.seed);
    if (options_.clock) {
        clock_ = std::make_unique<ManualWallClock>(*options_.clock);
        Platform::setWallClock(clock_.get());
    }
    if (options_.autoplay && !options_.demo) {
        autopilot_ = std::make_unique<Autopilot>(std::uint32_t(autopilotSeed));
        autopilot_->setMenus(options_.menus);
        autopilot_->setFlightBudget(options_.flightBudget);
        autopilot_->setRespawns(options_.respawns);
        // Not logged: a replay of its touches plays without it.
        std::fprintf(stderr, options_.menus ? "PLAYER: the autopilot flies through the menus\n"
                                            : "PLAYER: the autopilot flies\n");
    }

    // Offscreen runs make no sound, whatever the machine has.
    if (options_.headless && !std::getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio_ = createSdlAudio();
    installDesktopHostHandlers(hostHandlers_, [this] { quit_ = true; });
    if (!options_.pictureUrl.empty()) FriendsScreen::setPictureBaseUrl(options_.pictureUrl);
    if (options_.dump.empty()) {
        Platform::setAudio(audio_.get());
        Platform::setHostCalls(&hostHandlers_);
    } else {
        audioTee_ = std::make_unique<AudioTee>(*audio_);
        Platform::setAudio(audioTee_.get());
        hostTee_ = std::make_unique<RecordingHostTee>(hostHandlers_);
        Platform::setHostCalls(hostTee_.get());
    }
    if (!options_.record.empty() || script_.recording) hostHandlers_.setAnswerLog(this);
    return true;
}

// Before anything starts: a recording's options shape the run like the
// command line's, and its end is where the replay stops.
bool Player::loadScript() {
    if (options_.script.empty()) return true;
    std::vector<uint8_t> text;
    if (!FileUtils::readFile(options_.script, text)) {
        logLevel(LogLevel::Error, "PLAYER: cannot read the script \"%s\"", options_.script.c_str());
        return false;
    }
    script_ = parseScript(std::string(text.begin(), text.end()));
    if (script_.recording) {
        std::string error;
        std::vector<std::string> notes;
        if (!adoptRecordedOptions(options_, script_.options, error, notes))
            logLevel(LogLevel::Error, "SCRIPT: line %d: %s; the recording's options are left out",
                     script_.optionsLine, error.c_str());
        for (const std::string& note : notes)
            logLevel(LogLevel::Warning, "SCRIPT: line %d: %s", script_.optionsLine, note.c_str());
    }
    if (script_.end && options_.frames == 0)
        options_.frames = int(std::min<long long>(*script_.end, INT_MAX));
    std::vector<ScriptEvent> inputs;
    for (ScriptEvent& event : script_.events) {
        if (event.kind != ScriptEvent::Kind::Called) {
            inputs.push_back(std::move(event));
            continue;
        }
        RecordedAnswer answer{event.frame, event.name, {}, event.line};
        for (ScriptCall& reply : event.replies) answer.replies.push_back({reply.name, reply.args});
        // Answers are only taken from a recording; a plain script's are noted and left out.
        if (script_.recording) {
            answers_.push_back(std::move(answer));
        } else {
            logLevel(LogLevel::Error, "SCRIPT: line %d: only a recording holds the host's answers",
                     event.line);
        }
    }
    script_.events = std::move(inputs);
    return true;
}

// After the graphics: the frame size is the one the game was given.
void Player::openRecording() {
    if (options_.record.empty()) return;
    PlayerOptions shaping = options_;
    const Size frame = Director::getInstance()->getFrameSize();
    shaping.width = int(frame.width);
    shaping.height = int(frame.height);
    recorder_ = SessionRecorder::open(options_.record, recordedOptions(shaping));
    if (recorder_) std::fprintf(stderr, "PLAYER: recording the session in \"%s\"\n", options_.record.c_str());
}

// The touches of the frame's input phase go into the recording.
void Player::listenForInput() {
    if (!recorder_) return;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    if (!touches->hasDelegate(recorder_.get())) touches->addTargetedDelegate(recorder_.get(), INT_MIN, false);
    recorder_->listen(frame_);
}

void Player::answered(const std::string& method, const std::vector<HostReply>& replies) {
    if (recorder_) recorder_->answered(frame_, method, replies);
}

bool Player::recorded(const std::string& method, std::vector<HostReply>& replies) {
    if (!script_.recording) return false;
    for (std::size_t i = answersChecked_; i < answers_.size() && answers_[i].frame <= frame_; ++i) {
        RecordedAnswer& answer = answers_[i];
        if (answer.used || answer.frame != frame_ || answer.method != method) continue;
        answer.used = true;
        replies = answer.replies;
        return true;
    }
    logLevel(LogLevel::Error,
             "SCRIPT: frame %lld: the game called %s, which the recording does not hold there: the replay "
             "has left the recording",
             frame_, method.c_str());
    return false;
}

// A recorded call the game did not make again: the replay has left the recording.
void Player::checkRecordedAnswers(long long before) {
    for (; answersChecked_ < answers_.size() && answers_[answersChecked_].frame < before; ++answersChecked_) {
        const RecordedAnswer& answer = answers_[answersChecked_];
        if (answer.used) continue;
        logLevel(
            LogLevel::Error,
            "SCRIPT: line %d: the game did not call %s in frame %lld as in the recording: the replay has "
            "left the recording",
            answer.line, answer.method.c_str(), answer.frame);
    }
}

// A line just before each commit of the store ("<frame> begin key=value ...")
// and one once SQLite has returned it done ("<frame> done"), each handed to
// the system before the game goes on: a process killed at any moment leaves
// in the file every commit it had seen done, and at most one begun after it.
bool Player::openCommitLog() {
    commitLog_ =
        ::open(options_.commitLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (commitLog_ < 0) {
        logLevel(LogLevel::Error, "PLAYER: cannot write the commit log \"%s\"", options_.commitLog.c_str());
        return false;
    }
    DatabaseManager::setCommitObserver([this](const DatabaseManager::Values& values, bool committed) {
        std::string line = std::to_string(frame_) + (committed ? " done" : " begin");
        if (!committed)
            for (const auto& [key, value] : values) line += " " + key + "=" + value;
        line += '\n';
        for (std::size_t at = 0; at < line.size();) {
            const ssize_t n = ::write(commitLog_, line.data() + at, line.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                logLevel(LogLevel::Error, "PLAYER: the commit log \"%s\" cannot be written",
                         options_.commitLog.c_str());
                return;
            }
            at += std::size_t(n);
        }
    });
    return true;
}

Size Player::outputSize() const {
    if (window_) return {float(window_->getDrawableWidth()), float(window_->getDrawableHeight())};
    return {float(options_.width), float(options_.height)};
}

bool Player::setUpGraphics() {
    // The window opens, and the driver loads, while the pictures the game asked for decode.
    if (window_ && !window_->show("Vantorel")) return false;
    uint32_t framebuffer = 0;
    const int width = int(outputSize().width), height = int(outputSize().height);
    if (window_) {
        renderer_ = GLRenderer::create();
        if (!renderer_) return false;
    } else {
        OffscreenStart::Graphics graphics = offscreenStart_->take();
        offscreenStart_.reset();
        if (!graphics.context) return false;
        offscreen_ = std::move(graphics.context);
        renderer_ = std::move(graphics.renderer);
        renderer_->install();
        framebuffer = offscreen_->getFramebuffer();
    }
    renderer_->setOutput(framebuffer, width, height);
    // The driver builds each shader's code at its first draw: that is done
    // here (offscreen, by the thread that made the renderer), before the
    // first frame, rather than in the frames that first draw them.
    renderer_->warmUp();
    Director* director = Director::getInstance();
    director->setFrameSize({float(width), float(height)});
    director->setRenderer(renderer_.get());
    if (!options_.frameTimes.empty()) {
        frameTimes_ = std::make_unique<FrameTimes>(options_.frameTimes, *renderer_);
        if (frameTimes_->isOpen()) {
            director->setRenderer(&frameTimes_->renderer());
            director->getTouchDispatcher()->setInputObserver(frameTimes_.get());
            director->getKeypadDispatcher()->setInputObserver(frameTimes_.get());
        } else {
            frameTimes_.reset();
        }
    }
    // The loads decoded while the driver started are handed back now (the first
    // frame would do so first thing), so that their pictures go to the GPU here
    // rather than in the frame that first draws them. The GPU storage of the
    // pictures still decoding is made here too: the driver clears new storage,
    // which a large picture's first frame would pay for.
    FrameThread::runPending();
    TextureCache::getInstance().prepareLoadsInFlight();
    renderer_->prepareAll();
    return true;
}

void Player::back() {
    if (recorder_) recorder_->event(frame_, "back");
    Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked();
}

void Player::enterBackground() {
    if (background_) return;
    background_ = true;
    if (recorder_) recorder_->event(frame_, "background");
    log("PLAYER: frame %lld: the game enters the background", frame_);
    ObservedInput observed(frameTimes_.get());
    application_->applicationDidEnterBackground();
}

void Player::enterForeground() {
    if (!background_) return;
    background_ = false;
    if (recorder_) recorder_->event(frame_, "foreground");
    log("PLAYER: frame %lld: the game returns to the foreground", frame_);
    ObservedInput observed(frameTimes_.get());
    application_->applicationWillEnterForeground();
}

void Player::apply(const ScriptEvent& event) {
    Director* director = Director::getInstance();
    switch (event.kind) {
        case ScriptEvent::Kind::TouchDown:
            director->getTouchDispatcher()->touchBegan(0, event.point);
            break;
        case ScriptEvent::Kind::TouchMove:
            director->getTouchDispatcher()->touchMoved(0, event.point);
            break;
        case ScriptEvent::Kind::TouchUp:
            director->getTouchDispatcher()->touchEnded(0, event.point);
            break;
        case ScriptEvent::Kind::TouchCancel:
            director->getTouchDispatcher()->touchCancelled(0, event.point);
            break;
        case ScriptEvent::Kind::Back:
            back();
            break;
        case ScriptEvent::Kind::Background:
            enterBackground();
            break;
        case ScriptEvent::Kind::Foreground:
            enterForeground();
            break;
        case ScriptEvent::Kind::Host: {
            if (recorder_) recorder_->host(frame_, event.name, event.args);
            ObservedInput observed(frameTimes_.get());
            if (!callHostCallback(event.name, event.args))
                logLevel(LogLevel::Error, "SCRIPT: line %d: the callback is not made", event.line);
            break;
        }
        case ScriptEvent::Kind::Called:
            break;
    }
}

void Player::screenshot(const std::string& path) { writeScreenshot(path, renderer_->readOutput()); }

void Player::writeScreenshot(const std::string& path, const Image& image) {
    if (image.empty() || !writePng(path, image))
        logLevel(LogLevel::Error, "PLAYER: cannot write the screenshot \"%s\"", path.c_str());
}

int Player::run() {
    const auto launched = std::chrono::steady_clock::now();
    if (options_.startup) startup_ = std::make_unique<StartupTimer>();
    const bool keepLog = !options_.dump.empty();
    // SDL leaves the two stop signals to the player, which stops cleanly on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    catchStopSignals();
    setLogSink([this, keepLog](LogLevel, const std::string& line) {
        if (keepLog) logLines_.push_back(line);
        std::fprintf(stderr, "%s\n", line.c_str());
    });
    if (!loadScript()) {
        setLogSink(nullptr);
        return 1;
    }
    connectDisplay();
    if (!setUpPlatform()) {
        setLogSink(nullptr);
        return 1;
    }
    // Offscreen, the driver starts on a thread of its own while the game
    // launches. Loading the driver holds the dynamic loader's lock for tens
    // of milliseconds, and a thread made meanwhile waits for it: the sound
    // device's threads are made above, the picture loaders here.
    TextureCache::getInstance().startLoaders();
    if (!window_) offscreenStart_ = std::make_unique<OffscreenStart>(options_.width, options_.height);
    // The game starts before the renderer (and the window or, offscreen, the
    // GL context): the pictures it loads in the background decode while the
    // driver starts. Nothing is drawn before the first frame; the frame's size
    // is the one asked for (a window's drawable, larger on a high-density
    // display, replaces it before the first frame).
    Director::getInstance()->setFrameSize(outputSize());
    openRecording();
    if (options_.screenshotEvery > 0) {
        std::error_code ec;
        std::filesystem::create_directories(options_.screenshotDir, ec);
    }

    if (options_.demo) {
        application_ = std::make_unique<DemoApplication>();
    } else {
        application_ = std::make_unique<GameApplication>();
    }
    if (!application_->applicationDidFinishLaunching()) {
        logLevel(LogLevel::Error, "PLAYER: the game did not start");
        finish();
        return 1;
    }
    if (!setUpGraphics()) {
        finish();
        return 1;
    }
    if (window_) window_->setDesignSize(Director::getInstance()->getWinSize());

    WindowEvents events;
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    events.touchBegan = [touches](Vec2 p) { touches->touchBegan(0, p); };
    events.touchMoved = [touches](Vec2 p) { touches->touchMoved(0, p); };
    events.touchEnded = [touches](Vec2 p) { touches->touchEnded(0, p); };
    events.back = [this] { back(); };
    events.enterBackground = [this] { enterBackground(); };
    events.enterForeground = [this] { enterForeground(); };
    events.quit = [this] { quit_ = true; };
    events.resized = [this](int w, int h) { renderer_->setOutput(0, w, h); };

    // In a window the back buffer is gone once shown: keep the frame (in memory) to save at exit.
    const bool keepLastFrame = window_ && !options_.screenshot.empty();
    std::size_t nextEvent = 0;
    const auto started = std::chrono::steady_clock::now();
    // Offscreen, with --startup: when the next frame is due.
    const auto framePeriod = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(double(FrameTime)));
    auto nextFrame = started;
    while (!quit_) {
        if (stopSignal != 0) {
            // As a phone does before it stops an app: the game goes to the
            // background and saves what it saves there; then the session ends.
            log("PLAYER: frame %lld: %s: the player stops", frame_, signalName(stopSignal));
            enterBackground();
            break;
        }
        if (frameTimes_) frameTimes_->frameBegins();
        checkRecordedAnswers(frame_);
        listenForInput();
        if (window_) window_->pollEvents(events);
        const std::vector<ScriptEvent>& inputs = script_.events;
        while (nextEvent < inputs.size() && inputs[nextEvent].frame <= frame_) apply(inputs[nextEvent++]);
        if (options_.frames > 0 && frame_ >= options_.frames) break;
        // Frames pass in the background too, as the time away does on a phone.
        if (clock_) clock_->setNow(*options_.clock + double(frame_) / 60);
        // The autopilot's finger arrives where a window's input does: before the tick.
        if (autopilot_ && !background_) {
            const int menus = autopilot_->menuEntries(), runs = autopilot_->runsStarted(),
                      popups = autopilot_->popupsOpened();
            autopilot_->step();
            // Where it has got to, for people and the kill test (not logged: a replay plays without it).
            if (autopilot_->menuEntries() != menus)
                std::fprintf(stderr, "PLAYER: frame %lld: the autopilot enters the main menu (%d)\n", frame_,
                             autopilot_->menuEntries());
            if (autopilot_->popupsOpened() != popups)
                std::fprintf(stderr, "PLAYER: frame %lld: the autopilot opens a menu popup (%d)\n", frame_,
                             autopilot_->popupsOpened());
            if (autopilot_->runsStarted() != runs)
                std::fprintf(stderr, "PLAYER: frame %lld: the autopilot starts a run (%d)\n", frame_,
                             autopilot_->runsStarted());
        }
        if (recorder_) recorder_->stopListening();
        if (startup_) startup_->frameBegins();
        // In the background a phone draws nothing and runs no game time.
        if (!background_) {
            // Offscreen frames are not paced: a texture load asked for in one
            // frame completes in the next, so a seed replays the same. Timing
            // the start-up, they run as a phone's do: at 60 a second, with the
            // loads finishing when they finish.
            // A recording, made or replayed, waits in a window too: its loads finish on known frames.
            if ((!window_ && !startup_) || recorder_ || script_.recording)
                TextureCache::getInstance().waitForQueuedLoads();
            if (frameTimes_) frameTimes_->tickBegins();
            Director::getInstance()->tick(FrameTime);
            busiestFrame_ = std::max(busiestFrame_, renderer_->getLastFrameStats().drawCalls);
            // Offscreen, the frame is waited for here as a window's swap waits for it,
            // so that a counted frame is a drawn one.
            if (frameTimes_) frameTimes_->drawingFinishes();
            if (offscreen_) offscreen_->finishFrame();
            if (frameTimes_) frameTimes_->drawingFinished();
            ++drawnFrames_;
        }
        ++frame_;
        if (options_.screenshotEvery > 0 && frame_ % options_.screenshotEvery == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06lld.png", frame_);
            screenshot(options_.screenshotDir + name);
        }
        // Nothing new is drawn in the background, and a shown back buffer is undefined.
        if (keepLastFrame && !background_) lastFrame_ = renderer_->readOutput();
        if (window_ && !background_) window_->present();
        if (frameTimes_) frameTimes_->frameEnds(frame_ - 1);
        if (startup_) {
            const bool homeReady = GameApplication::isHomeReady(Director::getInstance()->getRunningScene());
            startup_->frameEnds(frame_, homeReady);
            if (startup_->isDone()) quit_ = true;
        }
        if (window_) {
            window_->waitForNextFrame();
        } else if (startup_) {
            nextFrame = std::max(nextFrame + framePeriod, std::chrono::steady_clock::now() - framePeriod);
            std::this_thread::sleep_until(nextFrame);
        }
        if (Director::getInstance()->isQuitRequested()) quit_ = true;
    }
    {
        // How the run went, for people (not logged: dumps stay the same run to run).
        // The frames' own wall time: every drawn frame was finished (or shown) within it.
        const auto now = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(now - started).count();
        const double startUp = std::chrono::duration<double>(started - launched).count();
        std::fprintf(stderr,
                     "vantorel: %lld frames in %.1f s (%.1f a second), %lld drawn, at most %d draw calls a "
                     "frame; the start took %.1f s\n",
                     frame_, seconds, seconds > 0 ? double(frame_) / seconds : 0.0, drawnFrames_,
                     busiestFrame_, startUp);
    }
    if (startup_) std::fputs(startup_->report().c_str(), stdout);
    if (keepLastFrame) {
        writeScreenshot(options_.screenshot, lastFrame_);
    } else if (!options_.screenshot.empty()) {
        screenshot(options_.screenshot);
    }
    if (options_.screenshotEvery > 0)
        std::printf("vantorel: screenshots of %lld frames are in %s\n", frame_,
                    options_.screenshotDir.c_str());
    if (!options_.screenshot.empty())
        std::printf("vantorel: the last frame is in %s\n", options_.screenshot.c_str());
    finish();
    // Stopped by a signal, the player says so as a shell does for a process
    // the signal ended: 128 and the signal's number.
    return stopSignal != 0 ? 128 + int(stopSignal) : 0;
}

void Player::finish() {
    // The autopilot's finger, if down, is lifted: the last input of the session.
    if (recorder_) recorder_->listen(frame_);
    autopilot_.reset();
    if (recorder_) {
        recorder_->end(frame_);
        Director::getInstance()->getTouchDispatcher()->removeDelegate(recorder_.get());
    }
    checkRecordedAnswers(frame_ + 1);
    hostHandlers_.setAnswerLog(nullptr);
    if (!options_.dump.empty()) {
        DumpInput dump;
        dump.frames = frame_;
        dump.databasePath = Platform::writablePath() + "sr.sqlite";
        dump.hostCalls = hostTee_ ? hostTee_->calls() : std::vector<HostCall>{};
        dump.audio = audioTee_ ? audioTee_->calls() : std::vector<std::string>{};
        dump.log = logLines_;
        if (!writeFile(options_.dump, makeStateDump(dump)))
            logLevel(LogLevel::Error, "PLAYER: cannot write the dump \"%s\"", options_.dump.c_str());
    }
    // Scenes and their textures go while the renderer can still free their GL copies.
    Director::getInstance()->end();
    Director::getInstance()->setRenderer(nullptr);
    application_.reset();
    // Its last commits go from the log into the named file; the commit log sees them.
    if (DatabaseManager::getInstance()->getDatabase()) DatabaseManager::getInstance()->close();
    if (commitLog_ >= 0) {
        DatabaseManager::setCommitObserver(nullptr);
        ::close(commitLog_);
        commitLog_ = -1;
    }
    if (frameTimes_) {
        Director::getInstance()->getTouchDispatcher()->setInputObserver(nullptr);
        Director::getInstance()->getKeypadDispatcher()->setInputObserver(nullptr);
    }
    frameTimes_.reset();
    recorder_.reset();
    renderer_.reset();
    offscreen_.reset();
    window_.reset();
    Platform::setAudio(nullptr);
    Platform::setHostCalls(nullptr);
    Platform::setPreferences(nullptr);
    Platform::setWallClock(nullptr);
    audioTee_.reset();
    audio_.reset();
    setLogSink(nullptr);
    SDL_Quit();
}

}  // namespace

int runPlayer(const PlayerOptions& options) { return Player(options).run(); }
