// The page around the game: it checks the browser, keeps one game per browser, sizes the canvas, keeps the
// save folder in the browser's storage, and gives the game the browser's services (Module.page). The game
// itself is game.js and game.wasm, built from the same code as the desktop game. The loading screen, the
// error page, offline play and the phone's gestures come from pwa/ (see app/web/pwa/README.md).
import { loader } from "./pwa/loader.js";
import { shell } from "./pwa/shell.js";
import { startOffline } from "./pwa/offline.js";
import { ownsTheSave, PlayedElsewhere, startAsTheOnlyGame } from "./one-game.js";
import {
  canKeepSaveFolderOnLeaving,
  copyIntoStorageStarting,
  keepSaveFolderOnLeaving,
  restoreSaveFolderKeptOnLeaving,
} from "./save-on-leaving.js";

(async function () {
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("canvas");
  const typing = document.getElementById("typing");
  const notice = document.getElementById("notice");
  const lines = document.getElementById("lines");
  const recordingButton = document.getElementById("recording");
  const query = new URLSearchParams(location.search);
  const autoplay = query.has("autoplay");
  const kAspect = 9 / 16; // the game is laid out for a portrait phone screen
  const kSaveFolder = "/save";
  // A copy of the save folder into IndexedDB takes milliseconds. On a full disk the browser never finishes
  // it and says nothing: one that has not finished in this time is a failed save (the game says so and
  // keeps the progress for the next one), and what was kept before it stays until a later copy finishes.
  const kCopyWaitMs = 10000;
  const kStorageFull = "This browser's storage for the game is full (another page of this site may fill it): " +
                       "progress made since the last save may be lost when the page is left.";

  function showNotice(text) {
    notice.textContent = text;
    notice.hidden = false;
  }
  // Over a running game a tap puts the notice away; without a game it is all the page has to say.
  notice.addEventListener("pointerdown", () => {
    if (window.Module && Module.calledRun) notice.hidden = true;
  });

  // The command line the game is started with, from the address: ?autoplay&seed=7&stages=2&fast (&frames=N
  // stands the game still after N frames, to compare with the window's picture after as many).
  function argumentsFromQuery() {
    const args = [];
    if (autoplay) args.push("--autoplay");
    for (const name of ["seed", "stages", "frames"]) {
      const value = query.get(name);
      if (value !== null && /^[0-9]+$/.test(value)) args.push("--" + name, value);
    }
    // &fast plays unthrottled; &fast=MS plays that many milliseconds between drawn frames.
    const fast = query.get("fast");
    if (fast !== null) args.push(/^[0-9]{1,4}$/.test(fast) ? "--fast=" + fast : "--fast");
    return args;
  }

  // The canvas fills the stage's height (the screen inside its notches and rounded corners) and at most a
  // 9 : 16 width of it, in CSS pixels: a phone taller than 9 : 16 gets a taller canvas, which the game fills
  // above and below its reference layout as the window does; a wide window is letterboxed at the sides. SDL
  // sizes the backing store to it times pixelRatio(), so the picture is sharp on dense screens.
  function fitCanvas() {
    canvas.style.width = Math.floor(Math.min(stage.clientWidth, stage.clientHeight * kAspect)) + "px";
    canvas.style.height = Math.floor(stage.clientHeight) + "px";
    placeRecordingButton();
  }

  // The backing store follows the screen's pixel ratio up to 1.6 million pixels: a ratio-3 phone's screen
  // would be three times that, every pixel of it drawn, stretched over and composited each frame, for text
  // that reads as sharply at two thirds of the size. SDL asks for this ratio (pixel-ratio.js).
  const kMostCanvasPixels = 1.6e6;
  function pixelRatio() {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.getBoundingClientRect();
    const area = box.width * box.height;
    return area > 0 ? Math.min(ratio, Math.sqrt(kMostCanvasPixels / area)) : ratio;
  }

  // The button that downloads the run's recording never covers the game: it goes below the canvas on a tall
  // screen, beside it on a wide one, and nowhere where the canvas fills the screen (F2 and the pause screen's
  // button still download: the game offers the same download there).
  function placeRecordingButton() {
    if (autoplay) return;
    recordingButton.hidden = false;
    const box = canvas.getBoundingClientRect();
    const room = stage.getBoundingClientRect();
    const width = recordingButton.offsetWidth, height = recordingButton.offsetHeight, gap = 8;
    if (room.bottom - box.bottom >= height + 2 * gap) {
      recordingButton.style.left = box.left + (box.width - width) / 2 + "px";
      recordingButton.style.top = box.bottom + (room.bottom - box.bottom - height) / 2 + "px";
    } else if (room.right - box.right >= width + 2 * gap) {
      recordingButton.style.left = box.right + gap + "px";
      recordingButton.style.top = box.bottom - height + "px";
    } else {
      recordingButton.hidden = true;
    }
  }

  function offerRecordingDownload() {
    const download = () => {
      if (window.Module?.calledRun) Module._dodgeball_download_recording();
    };
    recordingButton.addEventListener("click", download);
    document.addEventListener("keydown", (e) => {
      if (e.key !== "F2") return;
      e.preventDefault();
      download();
    }, { capture: true });
  }

  // The game's own WebGL 2 context, made once, here: the game's window asks the canvas for it later and gets
  // this same one, so a start pays for one context instead of a trial one and the real one (each took
  // 50-100 ms). The attributes are what desktop::Window asks for in the browser: no alpha or stencil, and
  // neither depth nor multisampling, since the court is drawn into a multisampled picture of its own and
  // the canvas only receives it and the interface.
  function openGameContext() {
    try {
      return !!canvas.getContext("webgl2", {
        alpha: false,
        antialias: false,
        depth: false,
        stencil: false,
        premultipliedAlpha: true,
        preserveDrawingBuffer: false,
      });
    } catch (e) {
      return false;
    }
  }

  // Touches and clicks belong to the game; pwa/shell.js keeps scrolling, zooming, selection and menus away.
  function keepGesturesForTheGame() {
    document.addEventListener("dragstart", (e) => e.preventDefault());
  }

  // Browsers start sound only inside a touch's or click's own handler.
  function startSoundOnFirstTouch() {
    const resume = () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (context && context.state !== "running") context.resume();
    };
    for (const type of ["pointerdown", "touchend", "keydown"])
      document.addEventListener(type, resume, { capture: true });
  }

  // A hidden tab pauses the match and saves like a window losing focus; the back gesture during a match and
  // a phone turned sideways pause it too. Leaving the page saves like quitting.
  function pauseAndSaveWhenLeft() {
    shell.onPause((reason) => {
      if (!window.Module?.calledRun) return;
      if (reason === "hidden") Module._dodgeball_page_hidden();
      else Module._dodgeball_page_pause();
    });
    const guardDuringMatches = () => {
      shell.guardBack(window.Module?.calledRun === true && Module._dodgeball_match_in_play() === 1);
      requestAnimationFrame(guardDuringMatches);
    };
    requestAnimationFrame(guardDuringMatches);
    window.addEventListener("pagehide", () => {
      if (!window.Module?.calledRun) return;
      Module._dodgeball_page_leaving();
      if (!autoplay && ownsTheSave() && !keepSaveFolderOnLeaving(FS, kSaveFolder)) showNotice(kStorageFull);
    });
  }

  // The save folder lives in IndexedDB: read before the game starts, written after each save. One copy runs
  // at a time; every copy is one storage transaction, so a tab closed during it keeps the copy before. The
  // save made on leaving the page is also kept at once (save-on-leaving.js) and put back here.
  function mountSaveFolder() {
    FS.mkdir(kSaveFolder);
    FS.mount(IDBFS, {}, kSaveFolder);
    Module.addRunDependency("save folder");
    FS.syncfs(true, (error) => {
      if (error) showNotice("The saved progress could not be read from this browser's storage.");
      restoreSaveFolderKeptOnLeaving(FS, kSaveFolder, kCopyWaitMs, () => {
        if (!canKeepSaveFolderOnLeaving(FS, kSaveFolder)) showNotice(kStorageFull);
        Module.removeRunDependency("save folder");
      });
    });
  }

  // A point of a mouse or touch event in the canvas's drawable pixels, as the game counts them.
  function drawablePoint(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    return [((clientX - box.left) * canvas.width) / box.width, ((clientY - box.top) * canvas.height) / box.height];
  }

  // The tab a press on a page-opening button opened in its own handler, waiting for the game to say where.
  let waitingTab = null;

  // The few things only a touch's own handler may do: focus the text field (a phone's keyboard comes up) and
  // open a tab. The game gets the same press through SDL as always.
  function actOnGestures() {
    const gestureAt = (clientX, clientY) => {
      if (!window.Module?.calledRun || autoplay) return 0;
      const [x, y] = drawablePoint(clientX, clientY);
      return Module._dodgeball_gesture_at(x, y);
    };
    const onPress = (clientX, clientY, event) => {
      if (gestureAt(clientX, clientY) !== 1) return;
      typing.value = "";
      typing.focus({ preventScroll: true });
      event.preventDefault(); // the canvas would take the focus back
    };
    const onRelease = (clientX, clientY) => {
      if (gestureAt(clientX, clientY) !== 2) return;
      if (waitingTab && !waitingTab.closed) waitingTab.close();
      waitingTab = window.open("", "_blank");
      if (waitingTab) waitingTab.opener = null;
      // The game asks within a frame or two; a tab it never asked for does not stay.
      const tab = waitingTab;
      setTimeout(() => {
        if (tab && tab === waitingTab) {
          tab.close();
          waitingTab = null;
        }
      }, 2000);
    };
    canvas.addEventListener("mousedown", (e) => onPress(e.clientX, e.clientY, e), { capture: true });
    canvas.addEventListener("mouseup", (e) => onRelease(e.clientX, e.clientY), { capture: true });
    canvas.addEventListener("touchstart", (e) => {
      const t = e.changedTouches[0];
      if (e.touches.length === 1) onPress(t.clientX, t.clientY, e);
    }, { capture: true, passive: false });
    canvas.addEventListener("touchend", (e) => {
      const t = e.changedTouches[0];
      if (e.touches.length === 0) onRelease(t.clientX, t.clientY);
    }, { capture: true });
  }

  // The hidden field forwards what is typed into it, the word a keyboard is composing as it changes (the
  // game shows it), composed text once committed, and Backspace and Enter.
  function forwardTyping() {
    let composing = false;
    const compose = (text) => Module.ccall("dodgeball_compose", null, ["string"], [text]);
    const send = (text) => {
      if (text) Module.ccall("dodgeball_type", null, ["string"], [text]);
      typing.value = "";
    };
    typing.addEventListener("compositionstart", () => (composing = true));
    typing.addEventListener("compositionupdate", (e) => compose(e.data ?? ""));
    typing.addEventListener("compositionend", (e) => {
      composing = false;
      compose("");
      send(e.data);
    });
    typing.addEventListener("input", (e) => {
      if (composing || e.isComposing) return;
      if (e.inputType === "insertText" || e.inputType === "insertReplacementText" || e.inputType === "insertFromPaste")
        send(e.data ?? typing.value);
      else typing.value = "";
    });
    typing.addEventListener("keydown", (e) => {
      if (composing || e.isComposing) return;
      if (e.key === "Backspace") Module._dodgeball_edit_key(0);
      else if (e.key === "Enter") {
        Module._dodgeball_edit_key(1);
        typing.blur();
      } else return;
      e.preventDefault();
    });
    // Editing can also end in the game (a press elsewhere): the field then lets the keyboard go. Only the end
    // counts: the game starts editing a frame after the press that focused the field.
    let editing = false;
    const follow = () => {
      const now = window.Module?.calledRun === true && Module._dodgeball_editing() === 1;
      if (editing && !now && document.activeElement === typing) typing.blur();
      editing = now;
      requestAnimationFrame(follow);
    };
    requestAnimationFrame(follow);
  }

  // The autoplay's lines on the page: the last ones only, or a demonstration left playing for hours would
  // grow the page by a line a match for as long as it runs (the console still gets every line).
  const kShownLines = 200;
  const shownLines = [];

  const page = {
    vibrate(ms) {
      if (typeof navigator.vibrate === "function") navigator.vibrate(ms);
    },
    // An address, or a file beside the page (the game's own privacy policy, cached for offline play).
    openPage(address) {
      let url = "";
      try {
        url = new URL(address, location.href);
      } catch (e) {}
      if (url.protocol !== "http:" && url.protocol !== "https:") return;
      url = url.href;
      const tab = waitingTab;
      waitingTab = null;
      if (tab && !tab.closed) tab.location.href = url;
      else window.open(url, "_blank", "noopener,noreferrer");
    },
    persistSaveFolder() {
      if (!ownsTheSave()) {
        // The other tab's saves are newer than this one's folder: they must not be overwritten by it.
        showNotice("The game has been opened in another tab, which keeps the progress now: this tab no longer saves.");
        setTimeout(() => Module._dodgeball_save_copied(0));
        return;
      }
      const settle = copyIntoStorageStarting();
      let answered = false;
      const answer = (ok) => {
        if (!answered) Module._dodgeball_save_copied(ok ? 1 : 0);
        answered = true;
      };
      const late = setTimeout(() => {
        console.error("dodgeball: the browser's storage did not take the progress in time");
        answer(false);
      }, kCopyWaitMs);
      FS.syncfs(false, (error) => {
        clearTimeout(late);
        settle(!error);
        if (error) console.error("dodgeball: the browser's storage refused the progress:", error);
        answer(!error);
      });
    },
    offerDownload(bytes, name) {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    },
    reportLine(line) {
      shownLines.push(line);
      if (shownLines.length > kShownLines) shownLines.shift();
      lines.textContent = shownLines.join("\n") + "\n";
      console.log(line);
    },
    showNotice,
    pixelRatio,
  };

  function startGame() {
    window.Module = {
      canvas,
      page,
      arguments: argumentsFromQuery(),
      preRun: autoplay ? [] : [mountSaveFolder],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: () => showNotice("The game stopped because of an error. Reloading the page starts it again."),
      // Where the game's own start begins, for the benchmarks: the files are in and compiled by then.
      onRuntimeInitialized: () => performance.mark("dodgeball-main"),
      // The main loop draws its first frame at the next animation frame; the loading screen goes after it.
      postRun: [() => requestAnimationFrame(() => requestAnimationFrame(loader.ready))],
    };
    loader.bootEmscripten({ module: window.Module, script: "game.js", wasm: "game.wasm", data: "game.data" });
  }

  // The build first, so that every file of the game comes from one build; and for the player's game the
  // lock or the other tabs' word (one-game.js). Both answers come from the browser's own process: asked
  // for together, before the page makes the game's WebGL context, they are on their way meanwhile instead
  // of one after the other.
  const offline = startOffline();
  const gameLock = autoplay ? null : startAsTheOnlyGame();
  gameLock?.catch(() => {}); // answered below, once the build is settled
  if (!openGameContext()) {
    loader.fail("This game needs WebGL 2, which this browser does not offer (or has switched off). " +
                "A current Chrome, Edge, Firefox or Safari plays it.");
    return;
  }
  await offline;
  if (autoplay) document.body.classList.add("autoplay");
  fitCanvas();
  window.addEventListener("resize", fitCanvas);
  keepGesturesForTheGame();
  startSoundOnFirstTouch();
  pauseAndSaveWhenLeft();
  actOnGestures();
  forwardTyping();
  offerRecordingDownload();
  if (autoplay) {
    startGame(); // a demonstration keeps its progress in memory and never meets the player's game
    return;
  }
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  gameLock.then(startGame, (error) => {
    if (!(error instanceof PlayedElsewhere)) throw error;
    loader.fail("The game is open in another tab. Play it there, or close that tab and try again here.");
  });
})();
