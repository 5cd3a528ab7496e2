// How the page behaves as a phone app. Importing this module stops long-press menus, text selection,
// scrolling and pinch zoom (the page's own text inputs still select and edit), and adds the "Turn your
// phone" screen that pwa.css shows on a phone held sideways.
//
//   shell.onPause(callback)   callback(reason) when play should stop: 'hidden' (the tab or app went to
//                             the background: a call, the home button), 'back' (the back gesture or key
//                             while the back guard is on), 'turned' (the phone was turned sideways)
//   shell.guardBack(on)       on the match screen: the back gesture opens the pause instead of leaving
//                             the page; off elsewhere, where back leaves as usual
//   shell.safeArea()          { top, right, bottom, left }: the safe-area insets in CSS pixels
//   shell.turned()            whether the "Turn your phone" screen is showing
const pauseListeners = [];
const pause = (reason) => pauseListeners.forEach((listener) => listener(reason));

const editable = (target) => target instanceof Element && target.closest('input, textarea, [contenteditable]');
const refuse = (event) => editable(event.target) || event.preventDefault();
addEventListener('contextmenu', (event) => event.preventDefault());
addEventListener('selectstart', refuse);
// Scrolling and zooming are the browser's defaults of a moving touch; pinches on older mobile engines.
addEventListener('touchmove', refuse, { passive: false });
addEventListener('gesturestart', (event) => event.preventDefault());

const turnScreen = document.createElement('div');
turnScreen.id = 'pwa-turn';
turnScreen.className = 'pwa-screen';
turnScreen.innerHTML = '<div class="pwa-phone"></div><h1>Turn your phone</h1><p>The game plays upright.</p>';
document.body.append(turnScreen);
const turnedQuery = matchMedia('(orientation: landscape) and (pointer: coarse) and (max-height: 540px)');
turnedQuery.addEventListener('change', () => turnedQuery.matches && pause('turned'));

document.addEventListener('visibilitychange', () => document.visibilityState === 'hidden' && pause('hidden'));

// The guard is one history entry of our own above the page's: back takes it off, which we notice and
// turn into a pause. Browsers let back skip entries added without a touch, so the entry goes back on
// at the player's next touch (the one that resumes), not at once.
let guarding = false;
const isGuardEntry = () => history.state?.pwaBackGuard === true;
const pushGuard = () => guarding && !isGuardEntry() && history.pushState({ pwaBackGuard: true }, '');
addEventListener('popstate', () => {
    if (!guarding || isGuardEntry()) return;
    pause('back');
    addEventListener('pointerdown', pushGuard, { once: true });
});

function guardBack(on) {
    if (on === guarding) return;
    guarding = on;
    if (on) pushGuard();
    else if (isGuardEntry()) history.back();
}

function safeArea() {
    const probe = document.createElement('div');
    probe.className = 'pwa-safe';
    probe.style.visibility = 'hidden';
    document.body.append(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    return {
        top: box.top,
        left: box.left,
        right: innerWidth - box.right,
        bottom: innerHeight - box.bottom,
    };
}

export const shell = {
    onPause: (callback) => pauseListeners.push(callback),
    guardBack,
    safeArea,
    turned: () => turnedQuery.matches,
};
