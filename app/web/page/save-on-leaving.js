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

// Right after the game's save on leaving: the folder's files as they are now.
export function keepSaveFolderOnLeaving(FS, folder) {
  const files = {};
  let size = 0;
  for (const name of FS.readdir(folder)) {
    const path = folder + "/" + name;
    if (!FS.isFile(FS.stat(path).mode)) continue;
    const bytes = FS.readFile(path);
    size += bytes.length;
    files[name] = base64Of(bytes);
  }
  try {
    if (size > kLargestKept) {
      localStorage.removeItem(kKey);
      return;
    }
    localStorage.setItem(kKey, JSON.stringify(files));
    ++foldersKept;
  } catch (e) {
    // An older folder kept by this page is not newer than IndexedDB's copy: it must not come back either.
    localStorage.removeItem(kKey);
    console.warn("dodgeball: the progress could not be kept on leaving the page:", e);
  }
}

// At start, once the folder has been read from IndexedDB: the files kept on leaving, if any, replace it.
// `done` is called once they are in IndexedDB too (or at once when there were none). Until a copy into
// IndexedDB finishes, they stay kept.
export function restoreSaveFolderKeptOnLeaving(FS, folder, done) {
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
  FS.syncfs(false, (error) => {
    settle(!error);
    done();
  });
}
