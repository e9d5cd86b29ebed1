// The page of the browser host: loads the WebAssembly module and the asset pack with a progress bar
// (the pictures at twice the size only on a screen dense enough for them), starts the app, and then gives it the frames, touches, keys, sounds and the page's visibility.
// Everything comes from the page's own origin; nothing is stored but the app's settings.
//
// Query words: "test" steps frames only when a test asks (window.velmora.step), "seed=N" seeds the
// app's random sources, "open-links" lets links out of the app open, each after the grown-ups' gate.
//
// Sections, in order (each opens with a "// ---" line):
//   1. Loading: the progress bar, the pack and the module, the words when the page cannot start.
//   2. The app: starting it, drawing and showing a changed frame, the real clock's steps.
//   3. Touches: every pointer a finger; the browser's own gestures off.
//   4. Keys and the browser's back button.   5. Visibility.   6. Sound (Web Audio, the mute).
//   7. The grown-ups' gate.   8. The settings store (IndexedDB).   9. What tests see.   10. Offline.
'use strict';

(function () {
    const params = new URLSearchParams(location.search);
    const testMode = params.has('test');
    const seed = /^\d{1,15}$/.test(params.get('seed') || '') ? Number(params.get('seed')) : -1;
    const openLinks = params.has('open-links');
    const PACK_DIR = '/pack';
    const SETTINGS_PATH = '/store/settings.json';
    const TOUCH_PHASE = { began: 0, moved: 1, ended: 2, cancelled: 3 };

    const $ = (id) => document.getElementById(id);
    const canvas = $('frame');
    const context = canvas.getContext('2d', { alpha: false });

    // What the page measures of itself: the state of the load, and per screen the step, draw and
    // presentation of its frames in milliseconds.
    const counters = {
        state: 'loading',
        loadedBytes: 0,
        totalBytes: 0,
        firstFrameMs: null,
        // The pictures at twice the size: 'none' (the build has none), 'absent', 'fetching',
        // 'loaded' or 'failed' (the app goes on with the pictures at their own size).
        twice: 'absent',
        wasmBytes: 0,
        scriptBytes: 0,
        frames: 0,
        presented: 0,
        touches: 0,
        screens: {},
        sound: { requested: 0, decoded: 0, started: 0, skipped: 0, failed: 0 },
        log: [],
        error: null,
    };

    function fail(text) {
        counters.state = 'failed';
        counters.error = text;
        $('loading').hidden = true;
        $('failure-text').textContent = text;
        $('failure').hidden = false;
        console.error('velmora: ' + text);
    }
    $('failure-reload').addEventListener('click', () => location.reload());

    function log(line) {
        counters.log.push(line);
        if (counters.log.length > 200) counters.log.shift();
        console.log(line);
    }

    // --- loading --------------------------------------------------------------------------------

    function setProgress() {
        const f = counters.totalBytes > 0 ? counters.loadedBytes / counters.totalBytes : 0;
        $('progress').style.width = (Math.min(1, f) * 100).toFixed(1) + '%';
    }

    async function fetchBytes(name, expected) {
        let response;
        try {
            response = await fetch(name);
        } catch (e) {
            throw new Error(`${name} could not be fetched (${e.message}).`);
        }
        if (!response.ok) throw new Error(`${name} could not be fetched (HTTP ${response.status}).`);
        const reader = response.body.getReader();
        const parts = [];
        let got = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            parts.push(value);
            got += value.length;
            counters.loadedBytes += value.length;
            setProgress();
        }
        if (expected !== undefined && got !== expected)
            throw new Error(`${name} is ${got} bytes long, not the ${expected} this build made.`);
        const bytes = new Uint8Array(got);
        let at = 0;
        for (const p of parts) {
            bytes.set(p, at);
            at += p.length;
        }
        return bytes;
    }

    // The app draws the pictures made at twice the size when the canvas's device pixels are more
    // than 1.5 times 1024 x 768 along either axis (GLView::pictureScale), on the output size that
    // velmora_resize makes of the viewport and devicePixelRatio; the page asks the same.
    function wantsTwice() {
        const r = window.devicePixelRatio > 0 && window.devicePixelRatio <= 8 ? window.devicePixelRatio : 1;
        return Math.round(window.innerWidth * r) > 1.5 * 1024 || Math.round(window.innerHeight * r) > 1.5 * 768;
    }

    // Writes a pack's files into the memory file system, folders made as needed.
    function writePack(FS, files, bytes) {
        let at = 0;
        for (const [name, size] of files) {
            const parts = name.split('/');
            let dir = PACK_DIR;
            for (const p of parts.slice(0, -1)) {
                dir += '/' + p;
                if (!FS.analyzePath(dir).exists) FS.mkdir(dir);
            }
            FS.writeFile(PACK_DIR + '/' + name, bytes.subarray(at, at + size));
            at += size;
        }
    }

    // The 2x pack, fetched at most once at a time. Without it the app still runs, with every
    // picture at its own size: a failure (offline on a device that never fetched it) is only logged
    // and tried again at the next resize that needs it.
    let build = null;
    let offlineWorker = false;
    let twiceViaWorker = false;
    async function fetchTwice() {
        counters.twice = 'fetching';
        counters.totalBytes += build.pack2x.bytes;
        twiceViaWorker = offlineWorker && navigator.serviceWorker.controller !== null;
        try {
            return await fetchBytes(build.pack2x.bin, build.pack2x.bytes);
        } catch (e) {
            counters.twice = 'failed';
            counters.totalBytes -= build.pack2x.bytes;
            log(`velmora: the pictures at twice the size could not be loaded: ${e.message}`);
            return null;
        }
    }

    // A resize that first makes the screen dense enough (a window made larger, moved to a denser
    // screen): the 2x pack is fetched now and written in. Pictures asked for meanwhile come at their
    // own size (the app falls back to them); once it is in, the app's picture cache is emptied, so
    // that the next pictures loaded (mostly the next screen's) come at twice the size.
    async function fetchTwiceLater() {
        if (!M || !build.pack2x || !['absent', 'failed'].includes(counters.twice) || !wantsTwice()) return;
        const bytes = await fetchTwice();
        if (!bytes) return;
        writeTwice(M.FS, bytes);
        M._velmora_pictures_added();
        log('velmora: pictures at twice the size loaded');
    }

    // Written in, and, when fetched past the worker (the first visit, before it controls the
    // page), handed to it to keep for offline starts, so that it is not downloaded twice.
    // FS.writeFile copies, so the buffer may go once the files are written.
    function writeTwice(FS, bytes) {
        writePack(FS, build.pack2x.files, bytes);
        counters.twice = 'loaded';
        if (offlineWorker && !twiceViaWorker)
            navigator.serviceWorker.ready.then((r) => r.active && r.active.postMessage(
                { keep: build.pack2x.bin, bytes: bytes.buffer }, [bytes.buffer]));
    }

    async function load() {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
            fail('This browser cannot run WebAssembly, which Velmora needs. A recent version of Chrome, ' +
                 'Edge, Firefox or Safari can run it.');
            return;
        }
        if (typeof createVelmora !== 'function') {
            fail('The page could not load its program (velmora.js). Check the connection and try again.');
            return;
        }
        let wasm, pack, twice = null;
        try {
            const response = await fetch('build.json');
            if (!response.ok) throw new Error(`build.json could not be fetched (HTTP ${response.status}).`);
            build = await response.json();
            counters.wasmBytes = build.sizes['velmora.wasm'];
            counters.scriptBytes = build.sizes['velmora.js'] + build.sizes['page.js'];
            counters.totalBytes = build.sizes['velmora.wasm'] + build.pack.bytes;
            if (!build.pack2x) counters.twice = 'none';
            [wasm, pack, twice] = await Promise.all([fetchBytes('velmora.wasm', build.sizes['velmora.wasm']),
                                                     fetchBytes(build.pack.bin, build.pack.bytes),
                                                     build.pack2x && wantsTwice() ? fetchTwice() : null]);
        } catch (e) {
            fail('Velmora could not load its pictures and sounds: ' + e.message +
                 ' Check the connection and try again.');
            return;
        }
        await store.open();
        let module;
        try {
            module = await createVelmora({
                wasmBinary: wasm,
                print: log,
                printErr: log,
                velmoraPage: hostSide,
            });
        } catch (e) {
            fail('Velmora could not start its program: ' + (e && e.message ? e.message : e));
            return;
        }
        const FS = module.FS;
        FS.mkdir(PACK_DIR);
        writePack(FS, build.pack.files, pack);
        if (twice) writeTwice(FS, twice);
        pack = twice = null;
        start(module);
    }

    // --- the app ------------------------------------------------------------------------------

    let M = null;
    let scene = '';

    function withString(text, fn) {
        const n = M.lengthBytesUTF8(text) + 1;
        const p = M._malloc(n);
        M.stringToUTF8(text, p, n);
        try {
            return fn(p);
        } finally {
            M._free(p);
        }
    }

    function start(module) {
        M = module;
        resize();
        withString(PACK_DIR, (pack) => withString(SETTINGS_PATH, (settings) =>
            M._velmora_start(pack, settings, seed, openLinks ? 1 : 0)));
        resize();
        showMuted(M._velmora_muted() !== 0);
        $('loading').hidden = true;
        counters.state = 'running';
        installHistory();
        // A resize while the page was loading may have made the screen dense enough after all.
        if (counters.twice === 'absent') fetchTwiceLater();
        if (testMode) {
            present(0, 0);
        } else {
            requestAnimationFrame(loop);
        }
    }

    function screenCounters() {
        const name = M.UTF8ToString(M._velmora_scene()) || '(fade)';
        scene = name;
        let c = counters.screens[name];
        if (!c) {
            // steps and step: the frames stepped and their time; frames, draw and present: the frames
            // shown and their time; worst: the dearest frame shown (step, draw and presentation).
            // samples: each shown frame's whole time, the last few thousand.
            c = counters.screens[name] = { steps: 0, step: 0, frames: 0, draw: 0, present: 0, worst: 0, samples: [] };
        }
        return c;
    }

    // Draws the frame and shows it when it may differ from the one shown last: putImageData of an
    // ImageData over the module's own memory, never a copy made in JavaScript.
    function present(stepMs, steps) {
        counters.frames += steps;
        const c = screenCounters();
        c.steps += steps;
        c.step += stepMs * steps;
        if (!M._velmora_frame_needed()) {
            if (M._velmora_ended()) ended();
            return;
        }
        const t0 = performance.now();
        const ptr = M._velmora_draw();
        const t1 = performance.now();
        const w = M._velmora_frame_width();
        const h = M._velmora_frame_height();
        if (canvas.width !== w || canvas.height !== h) {
            canvas.width = w;
            canvas.height = h;
        }
        // Only the part drawn again: the canvas keeps the rest (a canvas made again at a new size
        // comes with a frame of that size, drawn whole).
        const drawn = new Int32Array(M.HEAPU8.buffer, M._velmora_drawn(), 4);
        if (drawn[2] > 0 && drawn[3] > 0)
            context.putImageData(new ImageData(new Uint8ClampedArray(M.HEAPU8.buffer, ptr, w * h * 4), w, h), 0, 0,
                                 drawn[0], drawn[1], drawn[2], drawn[3]);
        const t2 = performance.now();
        counters.presented++;
        if (counters.firstFrameMs === null) counters.firstFrameMs = t2;
        c.frames += 1;
        c.draw += t1 - t0;
        c.present += t2 - t1;
        c.worst = Math.max(c.worst, stepMs + (t1 - t0) + (t2 - t1));
        if (c.samples.length < 5000) c.samples.push(stepMs + (t1 - t0) + (t2 - t1));
        if (M._velmora_ended()) ended();
    }

    // The real clock's frames: the steps owed since the last animation frame, at most a few after
    // a stall, and none for the time the page was hidden. While nothing can change the frame by
    // itself, nothing is stepped or drawn until input comes.
    const MAX_CATCH_UP = 4;
    let lastTick = null;
    let owed = 0;
    function loop(now) {
        if (counters.state !== 'running') return;
        const interval = M._velmora_interval();
        if (lastTick !== null) owed += (now - lastTick) / 1000;
        lastTick = now;
        if (!M._velmora_has_work() && !M._velmora_frame_needed()) owed = 0;
        let steps = Math.floor(owed / interval + 1e-6);
        if (steps > MAX_CATCH_UP) {
            steps = MAX_CATCH_UP;
            owed = 0;
        } else {
            owed -= steps * interval;
        }
        if (steps > 0) {
            const t0 = performance.now();
            const done = M._velmora_step(steps);
            const t1 = performance.now();
            if (done > 0) present((t1 - t0) / done, done);
        }
        if (counters.state === 'running') requestAnimationFrame(loop);
    }

    function ended() {
        counters.state = 'ended';
        M._velmora_flush();
        $('ended').hidden = false;
    }
    $('ended-restart').addEventListener('click', () => {
        $('ended').hidden = true;
        resize();
        withString(PACK_DIR, (pack) => withString(SETTINGS_PATH, (settings) =>
            M._velmora_start(pack, settings, seed, openLinks ? 1 : 0)));
        resize();
        counters.state = 'running';
        if (testMode) present(0, 0);
        else requestAnimationFrame(loop);
        lastTick = null;
        owed = 0;
    });

    // The frame is drawn at the canvas's device pixels, shown one to one over the viewport.
    function resize() {
        if (M) M._velmora_resize(window.innerWidth, window.innerHeight, window.devicePixelRatio || 1);
    }
    function resized() {
        resize();
        fetchTwiceLater();
    }
    window.addEventListener('resize', resized);
    // A change of devicePixelRatio alone (the window moved to another screen) is no resize event.
    (function watchDensity() {
        matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', () => {
            resized();
            watchDensity();
        }, { once: true });
    })();

    // --- touches ----------------------------------------------------------------------------------

    // Every pointer is a finger of its own; the app's touch ids are small numbers handed out in order.
    const fingers = new Map();
    let nextFinger = 0;

    function pointer(e, phase) {
        counters.touches++;
        if (!M || counters.state !== 'running') return;
        e.preventDefault();
        if (phase === TOUCH_PHASE.began) {
            if (e.pointerType === 'mouse' && e.button !== 0) return;
            if (fingers.has(e.pointerId)) return;
            sound.wake();
            fingers.set(e.pointerId, nextFinger);
            nextFinger = (nextFinger + 1) % 1000;
            try {
                canvas.setPointerCapture(e.pointerId);
            } catch (_) { /* a pointer already gone */ }
        }
        const id = fingers.get(e.pointerId);
        if (id === undefined) return;
        if (phase === TOUCH_PHASE.ended || phase === TOUCH_PHASE.cancelled) fingers.delete(e.pointerId);
        const r = canvas.getBoundingClientRect();
        M._velmora_touch(id, phase, e.clientX - r.left, e.clientY - r.top);
    }
    canvas.addEventListener('pointerdown', (e) => pointer(e, TOUCH_PHASE.began));
    canvas.addEventListener('pointermove', (e) => {
        if (fingers.has(e.pointerId)) pointer(e, TOUCH_PHASE.moved);
    });
    canvas.addEventListener('pointerup', (e) => pointer(e, TOUCH_PHASE.ended));
    canvas.addEventListener('pointercancel', (e) => pointer(e, TOUCH_PHASE.cancelled));
    // A canvas whose context the browser took away and gave back is blank: draw it whole again.
    canvas.addEventListener('contextrestored', () => { if (M) M._velmora_forget_frame(); });
    // No long-press menu, no drag of the canvas as a picture, no double-tap zoom, no text selection.
    for (const type of ['contextmenu', 'dragstart', 'selectstart', 'dblclick', 'gesturestart'])
        document.addEventListener(type, (e) => e.preventDefault());
    document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

    // --- keys and the browser's back button -------------------------------------------------------

    // Keys the drawn grown-ups' gate takes while it is shown: digits, Enter, Backspace (delete)
    // and Escape (cancel). The gate says whether it took the key; only then is it not the app's.
    const GATE_KEYS = { Enter: 13, Backspace: 8, Escape: 27 };
    function gateTook(e) {
        if (!M || counters.state !== 'running' || e.ctrlKey || e.metaKey || e.altKey) return false;
        const ch = /^[0-9]$/.test(e.key) ? e.key.charCodeAt(0) : GATE_KEYS[e.key];
        return ch !== undefined && M._velmora_gate_key(e.repeat ? -1 : ch) !== 0;
    }
    let gateHeldKey = null;

    document.addEventListener('keydown', (e) => {
        if (gateTook(e)) {
            e.preventDefault();
            gateHeldKey = e.key;
            return;
        }
        if (e.key === 'Escape' || e.key === 'Backspace') {
            e.preventDefault();
            if (!e.repeat && M && counters.state === 'running') {
                sound.wake();
                M._velmora_back(0);
            }
        } else if ((e.key === 'm' || e.key === 'M') && !e.repeat && !e.ctrlKey && !e.metaKey && !e.altKey) {
            toggleMute();
        }
    });
    document.addEventListener('keyup', (e) => {
        // The release of a key the gate took is the gate's too.
        if (e.key === gateHeldKey) {
            gateHeldKey = null;
            e.preventDefault();
            return;
        }
        if ((e.key === 'Escape' || e.key === 'Backspace') && M && counters.state === 'running') {
            e.preventDefault();
            M._velmora_back(1);
        }
    });

    // The page keeps one history entry of its own above where it was opened: the browser's back
    // button lands there, which is the app's back key, and the entry is put back at once, so that
    // no number of presses leaves the page.
    function installHistory() {
        if (history.state && history.state.velmora === 'above') return;
        history.replaceState({ velmora: 'below' }, '');
        history.pushState({ velmora: 'above' }, '');
    }
    window.addEventListener('popstate', () => {
        history.pushState({ velmora: 'above' }, '');
        if (M && counters.state === 'running' && M._velmora_gate_key(27) === 0) {
            M._velmora_back(0);
            M._velmora_back(1);
        }
    });

    // --- visibility -------------------------------------------------------------------------------

    document.addEventListener('visibilitychange', () => {
        if (!M) return;
        fingers.clear();
        M._velmora_visibility(document.hidden ? 1 : 0);
        lastTick = null;
        owed = 0;
        if (document.hidden) sound.stopAll();
    });
    window.addEventListener('pagehide', () => {
        if (M) M._velmora_flush();
    });

    // --- sound ------------------------------------------------------------------------------------

    // Each pack MP3 is decoded once, on its first play; the context starts on the first touch or
    // key, as browsers require. An effect asked for before then, or decoded too late to still be
    // the sound of what the child did, is left out.
    const sound = {
        context: null,
        master: null,
        buffers: new Map(),
        playing: new Map(),
        muted: false,
        wake() {
            if (!this.context) {
                const AC = window.AudioContext || window.webkitAudioContext;
                if (!AC) return;
                this.context = new AC();
                this.master = this.context.createGain();
                this.master.gain.value = this.muted ? 0 : 1;
                this.master.connect(this.context.destination);
            }
            if (this.context.state === 'suspended') this.context.resume();
        },
        decoded(file) {
            let p = this.buffers.get(file);
            if (!p) {
                let bytes;
                try {
                    bytes = M.FS.readFile(PACK_DIR + '/' + file);
                } catch (_) {
                    bytes = null;
                }
                p = bytes ? this.context.decodeAudioData(bytes.buffer) : Promise.reject(new Error('not in the pack'));
                p.then(() => counters.sound.decoded++, (e) => {
                    counters.sound.failed++;
                    log(`velmora: cannot play ${file}: ${e && e.message ? e.message : e}`);
                });
                this.buffers.set(file, p);
            }
            return p;
        },
        play(id, file, pitch, pan, gain, loop) {
            counters.sound.requested++;
            if (!this.context || this.context.state !== 'running') {
                counters.sound.skipped++;
                return;
            }
            const asked = performance.now();
            this.decoded(file).then((buffer) => {
                if (performance.now() - asked > 1000 || this.context.state !== 'running') {
                    counters.sound.skipped++;
                    return;
                }
                const source = this.context.createBufferSource();
                source.buffer = buffer;
                source.playbackRate.value = pitch;
                source.loop = loop;
                const panner = this.context.createStereoPanner();
                panner.pan.value = Math.max(-1, Math.min(1, pan));
                const level = this.context.createGain();
                level.gain.value = Math.max(0, Math.min(1, gain));
                source.connect(panner).connect(level).connect(this.master);
                source.onended = () => this.playing.delete(id);
                this.playing.set(id, source);
                source.start();
                counters.sound.started++;
            }, () => {});
        },
        stopAll() {
            for (const s of this.playing.values()) {
                try {
                    s.stop();
                } catch (_) { /* already stopped */ }
            }
            this.playing.clear();
        },
        setMuted(on) {
            this.muted = on;
            if (this.master) this.master.gain.value = on ? 0 : 1;
        },
    };

    function showMuted(on) {
        sound.setMuted(on);
        $('mute').setAttribute('aria-pressed', on ? 'true' : 'false');
        $('mute').title = on ? 'Sound is off: press to turn it on (M)' : 'Sound is on: press to turn it off (M)';
    }
    function toggleMute() {
        if (!M) return;
        const on = M._velmora_muted() === 0;
        M._velmora_set_muted(on ? 1 : 0);
        showMuted(on);
        log(`velmora: sound ${on ? 'muted' : 'on'}`);
    }
    $('mute').addEventListener('pointerdown', (e) => e.stopPropagation());
    $('mute').addEventListener('click', () => {
        sound.wake();
        toggleMute();
    });

    // --- the settings store -------------------------------------------------------------------

    // The app's store (host/web/WebStorage.cpp): every file it keeps, in IndexedDB, read whole into
    // memory before the app starts; each write replaces one entry, in its own transaction, in the
    // order written. Where IndexedDB cannot be opened (a private window may refuse it), the store
    // lives in memory for this visit only, and the page says so in the console.
    const store = {
        db: null,
        files: new Map(),
        async open() {
            try {
                this.db = await new Promise((resolve, reject) => {
                    const r = indexedDB.open('velmora', 1);
                    r.onupgradeneeded = () => r.result.createObjectStore('files');
                    r.onsuccess = () => resolve(r.result);
                    r.onerror = () => reject(r.error);
                    r.onblocked = () => reject(new Error('blocked by another tab'));
                });
                const tx = this.db.transaction('files', 'readonly');
                const os = tx.objectStore('files');
                const [keys, values] = await Promise.all([os.getAllKeys(), os.getAll()].map((r) => new Promise((resolve, reject) => {
                    r.onsuccess = () => resolve(r.result);
                    r.onerror = () => reject(r.error);
                })));
                keys.forEach((k, i) => this.files.set(k, new Uint8Array(values[i])));
            } catch (e) {
                this.db = null;
                log(`velmora: settings kept for this visit only (no IndexedDB: ${e && e.message ? e.message : e})`);
            }
        },
        size(path) {
            const f = this.files.get(path);
            return f ? f.length : -1;
        },
        read(path, into) {
            M.HEAPU8.set(this.files.get(path), into);
        },
        write(path, ptr, length) {
            const bytes = M.HEAPU8.slice(ptr, ptr + length);
            this.files.set(path, bytes);
            this.put((os) => os.put(bytes.buffer, path));
            return true;
        },
        remove(path) {
            this.files.delete(path);
            this.put((os) => os.delete(path));
        },
        put(change) {
            if (!this.db) return;
            try {
                const tx = this.db.transaction('files', 'readwrite', { durability: 'strict' });
                change(tx.objectStore('files'));
                tx.onerror = () => log(`velmora: the browser did not keep a setting: ${tx.error}`);
            } catch (e) {
                log(`velmora: the browser did not keep a setting: ${e.message}`);
            }
        },
    };

    // What the module calls (EM_JS in host/web).
    const hostSide = {
        log,
        store,
        playEffect: (id, file, pitch, pan, gain, loop) => sound.play(id, file, pitch, pan, gain, loop),
        stopAllEffects: () => sound.stopAll(),
        // The grown-ups' corner turned the sound off or on.
        showMuted: (on) => showMuted(on),
        openLink(url) {
            const w = window.open(url, '_blank', 'noopener,noreferrer');
            if (w) w.opener = null;
        },
        // A finished page that passed the gate: a download named with the local time.
        savePicture(bytes, name) {
            const d = new Date();
            const two = (n) => String(n).padStart(2, '0');
            const stamp = `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-` +
                `${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
            const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
            const a = document.createElement('a');
            a.href = url;
            a.download = `${name}-${stamp}.png`;
            document.body.appendChild(a);
            a.click();
            a.remove();
            // Late enough for the browser to have read it.
            setTimeout(() => URL.revokeObjectURL(url), 60000);
        },
    };

    // --- what tests and measurements see ----------------------------------------------------------

    window.velmora = {
        counters,
        testMode,
        scene: () => (M ? M.UTF8ToString(M._velmora_scene()) : ''),
        muted: () => (M ? M._velmora_muted() !== 0 : false),
        language: () => (M ? M.UTF8ToString(M._velmora_language()) : ''),
        // Virtual time: exactly n frames of 1/60 s, then the frame is drawn and shown if it changed.
        step(n) {
            if (!testMode || !M || counters.state !== 'running') return 0;
            const t0 = performance.now();
            const done = M._velmora_step(n);
            const t1 = performance.now();
            present(n > 0 ? (t1 - t0) / n : 0, done);
            return done;
        },
    };

    // --- offline ----------------------------------------------------------------------------------

    if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === 'localhost' ||
                                         location.hostname === '127.0.0.1')) {
        offlineWorker = true;
        navigator.serviceWorker.register('sw.js').catch((e) => log('velmora: no offline copy: ' + e.message));
    }

    load();
})();
