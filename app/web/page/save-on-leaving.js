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
  } catch (e) {
    console.warn("dodgeball: the progress could not be kept on leaving the page:", e);
  }
}

// At start, once the folder has been read from IndexedDB: the files kept on leaving, if any, replace it.
// `done` is called once they are in IndexedDB too (or at once when there were none).
export function restoreSaveFolderKeptOnLeaving(FS, folder, done) {
  let files = null;
  try {
    files = JSON.parse(localStorage.getItem(kKey) ?? "null");
  } catch (e) {}
  if (!files) return done();
  for (const name of FS.readdir(folder)) {
    const path = folder + "/" + name;
    if (FS.isFile(FS.stat(path).mode) && !(name in files)) FS.unlink(path);
  }
  for (const [name, base64] of Object.entries(files)) FS.writeFile(folder + "/" + name, bytesOf(base64));
  FS.syncfs(false, (error) => {
    if (!error) localStorage.removeItem(kKey);
    done();
  });
}
