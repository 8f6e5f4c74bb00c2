// Pauses media that starts playing before the person has touched the page, on sites whose
// autoplay answer is "no". The browser sets window.__vimekNoAutoplay on every commit; this
// only reads it. Runs in the page's own world in every frame, from the document's start,
// so it sees the first play event.
(() => {
    if (window.__vimekG)
        return;
    window.__vimekG = 1;
    document.addEventListener('play', (event) => {
        const target = event.target;
        const activated = navigator.userActivation ? navigator.userActivation.hasBeenActive : false;
        if (window.__vimekNoAutoplay === true && target && typeof target.pause === 'function' && !activated)
            target.pause();
    }, true);
})();
