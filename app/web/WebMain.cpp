// The game in a web page: the desktop front end on the page's canvas (SDL2 and WebGL2 under Emscripten),
// with the progress in the browser's storage. With `?autoplay` the page shows a game playing itself: the
// headless game with the autoplay player, on progress kept in memory, drawn by the same renderer, its
// lines written into the page. The browser calls the frame function; nothing here may block.

#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/FrameClock.h"
#include "app/Options.h"
#include "app/SaveChoice.h"
#include "app/StartUp.h"
#include "app/bot/ScreenReader.h"
#include "app/desktop/DesktopGame.h"
#include "app/desktop/Window.h"
#include "app/frontend/ProblemReport.h"
#include "app/headless/GameSession.h"
#include "app/headless/ResultLines.h"
#include "app/replay/MemoryRecording.h"
#include "app/replay/Recording.h"
#include "app/replay/RecordingFile.h"
#include "app/replay/RecordingFolder.h"
#include "app/web/BrowserCalls.h"
#include "app/web/PageGestures.h"
#include "app/web/WebStore.h"
#include "game/core/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Pointer.h"
#include "platform/services/Services.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Ui.h"
#include "scene/SceneData.h"

namespace {

constexpr const char* kSavePath = "/save/progress.db";
// The browser may draw in software, where the court's cost grows with its pixels: it is drawn at most at
// the reference layout's 540 x 960 and stretched over a phone's larger screen (the interface stays sharp).
constexpr int kCourtPixels = 540 * 960;
// Unthrottled autoplay plays for this long, then draws one frame and lets the page breathe: most of the
// time goes to play, as in the headless program it is compared with (a frame drawn in software costs
// 30-100 ms here), and the page still draws a few times a second.
constexpr double kFastBudgetSeconds = 0.25;

using Clock = std::chrono::steady_clock;

// The player's game: the window's front end over the stored progress.
struct PlayedGame {
    std::unique_ptr<desktop::DesktopGame> game;
    app::FrameClock clock;

    void frame() {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            game->handle(event);
        game->frame(clock.next());
    }
};

// A game playing itself, as the window's --autoplay plays (the overlay and the sound cues too), but every
// frame of the fixed headless length, so that its lines are the headless run's.
struct Autoplay {
    std::unique_ptr<desktop::DesktopGame> game;
    headless::Tally tally;
    std::optional<int> stages;
    std::optional<int> frames; // stands still on this frame's picture, as a window's screenshot is taken
    int played = 0;
    uint64_t seed = 0;
    double playSeconds = 0.0; // unthrottled: how long it plays between drawn frames; 0: a frame each
    bool ended = false;

    void report(const headless::Finished& finished) {
        tally.count(finished);
        std::ostringstream lines;
        if (finished.match) headless::printMatch(lines, *finished.match);
        if (finished.stage) headless::printStage(lines, *finished.stage);
        std::istringstream each(lines.str());
        for (std::string line; std::getline(each, line);)
            web::reportLine(line);
    }

    // The page's input is not the game's: the demonstration plays on whatever the visitor does.
    void frame() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        game->openSoundOnceShown();
        const Clock::time_point start = Clock::now();
        do {
            if (ended || (frames && played >= *frames)) break;
            report(game->step(headless::kFrameSeconds));
            ++played;
            if (stages && tally.stages() >= *stages) finish();
        } while (std::chrono::duration<double>(Clock::now() - start).count() < playSeconds);
        game->draw(headless::kFrameSeconds);
    }

    void finish() {
        ended = true;
        std::ostringstream summary;
        headless::printSummary(summary, tally, *game->scene().game, seed);
        std::string line = summary.str();
        if (!line.empty() && line.back() == '\n') line.pop_back();
        web::reportLine(line);
    }
};

// What the store says about the save (a damaged file set aside, a save it cannot use, saving failing) is
// for the player too: on the page as well as on the console.
class SaveNoticeLog : public platform::Log {
  public:
    void line(std::string_view message) override {
        Log::line(message);
        web::showNotice("About the saved progress: " + std::string(message));
    }
};

std::unique_ptr<scene::SceneData> gData;
std::unique_ptr<desktop::Window> gWindow;
PlayedGame gPlayed;
Autoplay gAutoplay;
// Every run the player plays in the page is recorded in memory, to download for a bug report.
std::unique_ptr<replay::MemoryRecording> gRecording;
std::string gRecordingName;

// This run so far, as a replay file that plays it to this moment.
void downloadRecording() {
    if (gRecording) web::offerDownload(gRecording->wholeFileNow(), gRecordingName);
}

web::WebStore* gStore = nullptr;

void playedFrame() { gPlayed.frame(); }
void autoplayFrame() { gAutoplay.frame(); }

// The page's own options, which the command line does not have; the rest are the command line's.
// `--fast` plays unthrottled, `--fast=MS` as many milliseconds between drawn frames (the GPU benchmark
// draws the ends of matches and stages that way, which the default's quarter of a second would pass by).
std::vector<std::string> withoutPageOptions(std::vector<std::string> arguments, double& playSeconds) {
    std::erase_if(arguments, [&](const std::string& a) {
        if (a == "--fast")
            playSeconds = kFastBudgetSeconds;
        else if (a.starts_with("--fast="))
            playSeconds = std::atoi(a.c_str() + 7) / 1000.0;
        else
            return false;
        return true;
    });
    return arguments;
}

int start(const app::Options& options, double playSeconds) {
    std::ostringstream refused;
    gData = app::loadSceneData(options, refused).data;
    if (!gData) {
        std::fputs(refused.str().c_str(), stderr);
        web::showNotice("The game could not start: " + refused.str());
        return 1;
    }
    // SDL takes keys from the canvas alone: the page's hidden text field gets its own typing.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    gWindow = std::make_unique<desktop::Window>(desktop::WindowSettings{.courtPixels = kCourtPixels});
    const uint64_t seed = app::runSeed(options);
    if (options.autoplay) {
        // A demonstration never touches the player's progress.
        gAutoplay.game = std::make_unique<desktop::DesktopGame>(
            *gWindow, *gData, std::make_unique<platform::MemoryStore>(), seed, true);
        gAutoplay.stages = options.stages;
        gAutoplay.frames = options.frames;
        gAutoplay.seed = seed;
        gAutoplay.playSeconds = playSeconds;
        emscripten_set_main_loop(autoplayFrame, 0, false);
        return 0;
    }
    static SaveNoticeLog saveNotices;
    auto store = std::make_unique<web::WebStore>(kSavePath, &saveNotices);
    if (!store->file().onDisk())
        web::showNotice("The progress cannot be kept in this browser (" + app::saveRefusal(store->file()) +
                        "); nothing will be saved.");
    gStore = store.get();
    const std::vector<replay::StoredValue> startingSave = replay::startingSaveOf(*store);
    gPlayed.game = std::make_unique<desktop::DesktopGame>(*gWindow, *gData, std::move(store), seed, false);
    gPlayed.game->watchSaving([] { return gStore->saving(); });
    gRecording = std::make_unique<replay::MemoryRecording>(
        replay::headerFor(seed, gWindow->pixels(), "browser"), startingSave, gPlayed.game->world(),
        gPlayed.game->scene().ball);
    gRecordingName = replay::recordingNameForNow();
    gPlayed.game->setFrameHook(&gRecording->recorder());
    frontend::offerProblemReport(gPlayed.game->scene(), downloadRecording);
    emscripten_set_main_loop(playedFrame, 0, false);
    return 0;
}

} // namespace

// The page calls these from its own event handlers, where the browser still lets the game act at once.
extern "C" {

// The tab was hidden: like a window losing focus, the progress is saved now (the page stops drawing).
EMSCRIPTEN_KEEPALIVE void dodgeball_page_hidden() {
    if (!gPlayed.game) return;
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    gPlayed.game->handle(lost);
}

// The back gesture on the match screen, or the phone turned sideways: the match pauses.
EMSCRIPTEN_KEEPALIVE void dodgeball_page_pause() {
    if (gPlayed.game) gPlayed.game->pause().pause();
}

// 1 while a match is being played (paused or not): the back gesture then pauses instead of leaving.
EMSCRIPTEN_KEEPALIVE int dodgeball_match_in_play() {
    return gPlayed.game && gPlayed.game->pause().matchInPlay() ? 1 : 0;
}

// The page is being left: saved as on quitting.
EMSCRIPTEN_KEEPALIVE void dodgeball_page_leaving() {
    if (gPlayed.game && !gPlayed.game->saveForQuit())
        std::fputs("dodgeball: the progress could not be saved\n", stderr);
}

// The player asked for the recording (the page's button, F2 or the pause screen's button).
EMSCRIPTEN_KEEPALIVE void dodgeball_download_recording() { downloadRecording(); }

EMSCRIPTEN_KEEPALIVE void dodgeball_save_copied(int ok) {
    if (gStore) gStore->copied(ok != 0);
}

// 1 while a save is still on its way into the browser's storage.
EMSCRIPTEN_KEEPALIVE int dodgeball_saving() { return gStore && gStore->copying() ? 1 : 0; }

// What a press at this drawable-pixel point would reach (see web::Gesture).
EMSCRIPTEN_KEEPALIVE int dodgeball_gesture_at(float x, float y) {
    return gPlayed.game ? static_cast<int>(web::gestureAt(*gPlayed.game, x, y)) : 0;
}

// The page's hidden text field: typed (or composed) text, and the two keys that edit.
EMSCRIPTEN_KEEPALIVE void dodgeball_type(const char* utf8) { web::typeText(utf8); }
EMSCRIPTEN_KEEPALIVE void dodgeball_compose(const char* utf8) { web::composeText(utf8); }
EMSCRIPTEN_KEEPALIVE void dodgeball_edit_key(int enter) {
    web::pressEditKey(enter ? web::EditKey::Enter : web::EditKey::Backspace);
}
// 1 while the game edits a text field (the page keeps its hidden field focused exactly then).
EMSCRIPTEN_KEEPALIVE int dodgeball_editing() {
    return gPlayed.game && gPlayed.game->input().typing() ? 1 : 0;
}

// Looking on, for the page's tests: where a person sees a thing on the screen ("holder": the home player
// holding the ball; "pointer": the game's one pointer while it is held; a shown text field; else a button
// that can be pressed), in drawable pixels as "x y", empty when it is not to be seen; ("size:NAME") a
// shown widget's width and height in drawable pixels as "w h"; ("text:NAME") the words an object shows;
// ("composition:NAME") the word a keyboard is composing into a field; ("advertisement") the seconds the
// advertisement's countdown shows; ("shown:NAME") "1" while that object is shown; or ("opponents") how many
// opponents stand on the court.
EMSCRIPTEN_KEEPALIVE const char* dodgeball_inspect(const char* what) {
    static std::string answer;
    answer.clear();
    const std::string_view asked(what);
    platform::World* world = gPlayed.game     ? &gPlayed.game->world()
                             : gAutoplay.game ? &gAutoplay.game->world()
                                              : nullptr;
    if (!world) return answer.c_str();
    const bot::ScreenReader screen(*world);
    // These two also answer while the game plays itself, for the benchmark that sorts its frames by screen.
    if (asked.starts_with("shown:")) {
        answer = screen.isShown(asked.substr(6)) ? "1" : "";
        return answer.c_str();
    }
    if (asked == "opponents") {
        answer = std::to_string(screen.opponentsInPlay().size());
        return answer.c_str();
    }
    if (!gPlayed.game) return answer.c_str();
    std::optional<platform::Vec2> point;
    if (asked == "advertisement") {
        if (const std::optional<int> seconds = gPlayed.game->advertisementCountdown())
            answer = std::to_string(*seconds);
        return answer.c_str();
    }
    if (asked.starts_with("text:")) {
        // The words a text or a field shows now.
        if (const platform::GameObject* object = screen.object(asked.substr(5))) {
            if (const auto* field = object->getComponent<platform::InputField>())
                answer = field->text();
            else if (const auto* text = object->getComponent<platform::Text>())
                answer = text->text();
        }
        return answer.c_str();
    }
    if (asked.starts_with("composition:")) {
        const platform::GameObject* object = screen.object(asked.substr(12));
        if (const auto* field = object ? object->getComponent<platform::InputField>() : nullptr)
            answer = field->composition();
        return answer.c_str();
    }
    if (asked.starts_with("size:")) {
        const platform::GameObject* object = screen.object(asked.substr(5));
        if (!object || !object->activeInHierarchy()) return answer.c_str();
        const platform::Canvas& canvas = *gPlayed.game->scene().canvas;
        const platform::Rect rect = platform::canvasRectOf(*object);
        const platform::Vec2 size = canvas.canvasToScreen(rect.max, screen.screenSize()) -
                                    canvas.canvasToScreen(rect.min, screen.screenSize());
        answer = std::to_string(size.x) + " " + std::to_string(size.y);
        return answer.c_str();
    }
    if (asked == "pointer") {
        if (const platform::Pointer& pointer = gPlayed.game->world().pointer(); pointer.isHeld())
            point = pointer.position();
    } else if (asked == "holder") {
        if (const PlayersController* holder = screen.homeHolder())
            point = screen.toScreen(screen.positionOf(*holder));
    } else if (const platform::GameObject* object = screen.object(asked);
               object && object->getComponent<platform::InputField>() && object->activeInHierarchy()) {
        const platform::Canvas& canvas = *gPlayed.game->scene().canvas;
        point = canvas.canvasToScreen(platform::canvasRectOf(*object).center(), screen.screenSize());
    } else {
        point = screen.pressablePoint(asked);
    }
    if (point) answer = std::to_string(point->x) + " " + std::to_string(point->y);
    return answer.c_str();
}

} // extern "C"

int main(int argc, char** argv) {
    double playSeconds = 0.0;
    const app::ParsedOptions parsed =
        app::parseOptions(withoutPageOptions(std::vector<std::string>(argv + 1, argv + argc), playSeconds));
    if (!parsed.error.empty()) {
        web::showNotice("The address asks for something the game does not understand: " + parsed.error);
        return 2;
    }
    try {
        return start(parsed.options, playSeconds);
    } catch (const std::exception& failed) {
        std::fprintf(stderr, "dodgeball: %s\n", failed.what());
        web::showNotice(std::string("The game could not start: ") + failed.what());
        return 1;
    }
}
