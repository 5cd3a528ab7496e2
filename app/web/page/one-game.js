// One game per browser: a second tab would play its own copy of the progress, and each tab's saves would
// overwrite the other's. Where the browser has Web Locks (https, or 127.0.0.1) the tab holding the lock
// plays; elsewhere (plain http on a local network address has neither locks nor the offline worker) a
// starting tab asks the others over a BroadcastChannel and plays only when none answers that it does.
// Either way the tab that starts playing last owns the save from then on (localStorage says which), and
// a tab that no longer owns it saves nothing more: a tab frozen in the background that missed the
// question, or two tabs started in the same moment, never write over the other's progress.
const kOwnerKey = "dodgeball-game-playing";
const kChannel = "dodgeball-game";
// A tab closed a moment ago may still hold the lock while the browser lets it go.
const kLockWaitMs = 1500;
// A playing tab answers within a task or two, hidden or not; one that is frozen answers nothing.
const kAnswerWaitMs = 500;

// Told apart from every other page, including this tab's next one.
const pageId = [...crypto.getRandomValues(new Uint32Array(2))].map((n) => n.toString(36)).join("-");

// Why a start was refused: another tab plays.
export class PlayedElsewhere extends Error {}

function holdTheLock() {
  return new Promise((granted, refused) => {
    navigator.locks
      .request(kChannel, { signal: AbortSignal.timeout(kLockWaitMs) }, () => {
        granted();
        return new Promise(() => {}); // held for as long as the page lives
      })
      .catch((error) => refused(error.name === "TimeoutError" ? new PlayedElsewhere() : error));
  });
}

function askTheOtherTabs(channel) {
  return new Promise((none, answered) => {
    const listen = (event) => {
      if (event.data === "playing") answered(new PlayedElsewhere());
    };
    channel.addEventListener("message", listen);
    channel.postMessage("who-plays");
    setTimeout(() => {
      channel.removeEventListener("message", listen);
      none();
    }, kAnswerWaitMs);
  });
}

// Resolves once this page may play, for as long as it lives; rejects with PlayedElsewhere when another tab
// plays.
export async function startAsTheOnlyGame() {
  const channel = navigator.locks || typeof BroadcastChannel !== "function" ? null : new BroadcastChannel(kChannel);
  if (navigator.locks) await holdTheLock();
  else if (channel) await askTheOtherTabs(channel);
  try {
    localStorage.setItem(kOwnerKey, pageId);
  } catch (e) {} // a browser without localStorage has no other tab's claim to see either
  channel?.addEventListener("message", (event) => {
    if (event.data === "who-plays" && ownsTheSave()) channel.postMessage("playing");
  });
}

// False once another tab has started playing since this one did.
export function ownsTheSave() {
  try {
    const owner = localStorage.getItem(kOwnerKey);
    return owner === null || owner === pageId;
  } catch (e) {
    return true;
  }
}
