// The save folder's last moment on a page being left. The copy into IndexedDB that a save starts completes
// later, and a page that is left does not live to see it: the browser drops it. Leaving the page therefore
// also keeps the folder's files in localStorage, which is written at once, and the next start puts them
// back before the game opens its save, then copies them into IndexedDB as every save does.
const kKey = "dodgeball-save-folder-on-leaving";
// A folder this large (a damaged save set aside beside the progress) is left to IndexedDB alone.
const kLargestKept = 2 * 1024 * 1024;

function base64Of(bytes) {
  let text = "";
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

function bytesOf(base64) {
  return Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
}

// How many folders this page has kept in localStorage (or found there at its start), and the newest of them
// that a finished copy into IndexedDB is known to hold. A page left into the browser's back-forward cache
// comes back and plays on: its later saves reach IndexedDB, and the folder kept when it was left must not
// be put back over them at the next start.
let foldersKept = 0;
let foldersCopied = 0;

// Called as a copy of the save folder into IndexedDB starts; the function returned is told how it ended.
// A finished copy holds every folder kept before it started, which then need not be kept any longer.
export function copyIntoStorageStarting() {
  const holds = foldersKept;
  return (finished) => {
    if (!finished || holds <= foldersCopied) return;
    foldersCopied = holds;
    if (holds === foldersKept) localStorage.removeItem(kKey);
  };
}

// The folder's files, as localStorage keeps them, and their size.
function folderAsText(FS, folder) {
  const files = {};
  let size = 0;
  for (const name of FS.readdir(folder)) {
    const path = folder + "/" + name;
    if (!FS.isFile(FS.stat(path).mode)) continue;
    const bytes = FS.readFile(path);
    size += bytes.length;
    files[name] = base64Of(bytes);
  }
  return { text: JSON.stringify(files), size };
}

// Right after the game's save on leaving: the folder's files as they are now. False when localStorage
// could not take them (another page of the site may have filled it). A folder kept before then stays:
// no copy into IndexedDB has finished since it was kept, so it is still newer than what IndexedDB holds.
export function keepSaveFolderOnLeaving(FS, folder) {
  const { text, size } = folderAsText(FS, folder);
  try {
    if (size > kLargestKept) {
      localStorage.removeItem(kKey);
      return true;
    }
    localStorage.setItem(kKey, text);
    ++foldersKept;
    return true;
  } catch (e) {
    console.warn("dodgeball: the progress could not be kept on leaving the page:", e);
    return false;
  }
}

// Whether localStorage has room to keep the folder as it is now, asked at the start, while the player can
// still be told.
export function canKeepSaveFolderOnLeaving(FS, folder) {
  const kTrial = "dodgeball-room-for-the-save-folder";
  try {
    localStorage.setItem(kTrial, folderAsText(FS, folder).text);
    return true;
  } catch (e) {
    return false;
  } finally {
    try {
      localStorage.removeItem(kTrial);
    } catch (e) {}
  }
}

// At start, once the folder has been read from IndexedDB: the files kept on leaving, if any, replace it.
// `done` is called once they are in IndexedDB too, or after `waitMs` when that copy does not finish (or at
// once when there were none). Until a copy into IndexedDB finishes, they stay kept.
export function restoreSaveFolderKeptOnLeaving(FS, folder, waitMs, done) {
  let files = null;
  try {
    files = JSON.parse(localStorage.getItem(kKey) ?? "null");
  } catch (e) {}
  if (!files) return done();
  ++foldersKept;
  for (const name of FS.readdir(folder)) {
    const path = folder + "/" + name;
    if (FS.isFile(FS.stat(path).mode) && !(name in files)) FS.unlink(path);
  }
  for (const [name, base64] of Object.entries(files)) FS.writeFile(folder + "/" + name, bytesOf(base64));
  const settle = copyIntoStorageStarting();
  let started = false;
  const start = () => {
    if (!started) done();
    started = true;
  };
  const late = setTimeout(start, waitMs);
  FS.syncfs(false, (error) => {
    clearTimeout(late);
    settle(!error);
    start();
  });
}
