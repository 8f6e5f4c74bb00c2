// The page's Notification: showing and asking go to the browser, which puts the
// notification on the desktop. Top frame, page world, ordinary windows only.
(() => {
    if (window.__vimekN)
        return;
    window.__vimekN = true;
    const call = window.__vimekCall;
    if (typeof call !== 'function')
        return;
    const permission = () => window.__vimekNotifyPerm || 'default';
    class VimekNotification extends EventTarget {
        constructor(title, options) {
            super();
            options = options || {};
            this.title = String(title);
            this.body = options.body ? String(options.body) : '';
            this.tag = options.tag ? String(options.tag) : '';
            this.icon = options.icon ? String(options.icon) : '';
            this.onclick = null;
            this.onshow = null;
            this.onclose = null;
            this.onerror = null;
            if (permission() !== 'granted') {
                setTimeout(() => this.onerror && this.onerror(new Event('error')), 0);
                return;
            }
            call({ t: 'show', title: this.title, body: this.body, tag: this.tag }).catch(() => {});
            setTimeout(() => {
                this.dispatchEvent(new Event('show'));
                if (this.onshow)
                    this.onshow(new Event('show'));
            }, 0);
        }
        close() {
            if (this.onclose)
                this.onclose(new Event('close'));
        }
        static get permission() {
            return permission();
        }
        static get maxActions() {
            return 0;
        }
        static requestPermission(callback) {
            return call({ t: 'ask' }).then((answer) => {
                window.__vimekNotifyPerm = answer;
                if (callback)
                    callback(answer);
                return answer;
            });
        }
    }
    Object.defineProperty(window, 'Notification', { value: VimekNotification, configurable: true, writable: true });
})();
