// The browser host's test: Debian's Chromium, headless, driven through puppeteer-core against the
// site served on 127.0.0.1. The page steps frames only when the test asks (virtual time), so every
// run is the same. It walks road.txt with touch events and compares the canvas with the headless
// runner's screenshots of the same walk; checks that the pictures at twice the size are fetched only
// where the canvas's device pixels need them (and then drawn as the runner draws them, and kept
// offline); checks the grown-ups' gate before a link, that the mute
// survives a reload, that a tapped effect is decoded and started, that the app starts offline once
// the server is gone and a new build replaces the old one's cache, that Chromium finds the page
// installable, and that no request leaves the page's origin. It measures
// the page's own counters and writes them, with a screenshot of the page at every compared moment,
// into the output folder.
//
// Usage: node browser-test.mjs --site DIR --velmora PROGRAM --assets DIR --out DIR [--chromium PATH]
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';

import { serve } from '../../../tools/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = { chromium: '/usr/bin/chromium' };
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const need of ['site', 'velmora', 'assets', 'out'])
    if (!args[need]) throw new Error(`browser-test: --${need} is missing`);
mkdirSync(args.out, { recursive: true });

const SEED = 7;
const W = 1024;
const H = 768;
// The page and the runner draw with the same code, compiled for SSE2 and for WebAssembly SIMD from
// the same intrinsics, so the frames are expected byte for byte alike. A pixel may still differ
// where a float is rounded differently by the two compilers (a trial saw this on a few hundred
// pixels of a few screenshots): at most this many pixels, each by at most this much per channel.
const MAX_DIFFERING_PIXELS = 1000;
const MAX_CHANNEL_DIFFERENCE = 8;

const failures = [];
function check(ok, what) {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) failures.push(what);
}

// --- the walk, as a script of the headless runner ---------------------------------------------

function parseRoad(text) {
    const commands = [];
    for (const raw of text.split('\n')) {
        const line = raw.replace(/#.*/, '').trim();
        if (!line) continue;
        const [name, ...rest] = line.split(/\s+/);
        commands.push({ name, args: rest, numbers: rest.map(Number) });
    }
    return commands;
}
const road = parseRoad(readFileSync(join(here, 'road.txt'), 'utf8'));

// The runner's screenshots of the walk.
const expectedDir = join(args.out, 'headless');
mkdirSync(expectedDir, { recursive: true });
const runnerScript = road
    .map((c) => (c.name === 'screenshot' ? `screenshot ${join(expectedDir, c.args[0] + '.png')}` : [c.name, ...c.args].join(' ')))
    .join('\n') + '\n';
writeFileSync(join(args.out, 'road-headless.txt'), runnerScript);
execFileSync(args.velmora, ['--headless', '--assets', args.assets, '--seed', String(SEED), '--script',
                            join(args.out, 'road-headless.txt')], { stdio: ['ignore', 'ignore', 'inherit'] });
// The title screen at two device pixels a CSS pixel, drawn from the pictures at twice the size.
const TITLE_FRAMES = Math.round(8.5 * 60);
writeFileSync(join(args.out, 'title-2x.txt'), `frames ${TITLE_FRAMES}\nscreenshot ${join(expectedDir, 'title-2x.png')}\n`);
execFileSync(args.velmora, ['--headless', '--assets', args.assets, '--seed', String(SEED), '--output-size', `${2 * W}x${2 * H}`,
                            '--script', join(args.out, 'title-2x.txt')], { stdio: ['ignore', 'ignore', 'inherit'] });
const PACK2X = JSON.parse(readFileSync(join(args.site, 'build.json'), 'utf8')).pack2x.bin;

// --- the browser --------------------------------------------------------------------------------

let server = await serve(args.site, 0);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
    executablePath: args.chromium,
    headless: true,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--disable-gpu', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const foreign = [];
const page = await browser.newPage();
await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true, isMobile: false });
// The page's own requests of the 2x pack (the service worker's are not the page's).
const twiceFetched = new Map();
function watchRequests(p) {
    twiceFetched.set(p, 0);
    p.on('request', (r) => {
        const u = new URL(r.url());
        if (u.origin !== origin && u.protocol !== 'data:' && u.protocol !== 'blob:') foreign.push(r.url());
        if (u.pathname === '/' + PACK2X) twiceFetched.set(p, twiceFetched.get(p) + 1);
    });
}
watchRequests(page);
page.on('console', (m) => {
    if (m.type() === 'error') console.log(`page: ${m.text()}`);
});
page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
const cdp = await page.createCDPSession();
// Links the page opens are recorded, not followed: the test stays on the page's own origin.
const opened = [];
await page.exposeFunction('velmoraTestOpened', (url) => { opened.push(url); });
// Downloads the page asks for are recorded, not made.
const downloads = [];
await page.exposeFunction('velmoraTestDownloaded', (name, href) => { downloads.push({ name, href }); });
await page.evaluateOnNewDocument(() => {
    window.open = (url) => {
        window.velmoraTestOpened(String(url));
        return null;
    };
    const click = HTMLAnchorElement.prototype.click;
    HTMLAnchorElement.prototype.click = function () {
        if (this.download) window.velmoraTestDownloaded(this.download, this.href);
        else click.call(this);
    };
});

// The number a gate's question in words asks for ("What is fourteen plus seven?").
const WORDS = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven', 'twelve',
               'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen', 'nineteen'];
const TENS = ['', '', 'twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety'];
function numberOf(words) {
    const [tens, ones] = words.split('-');
    if (WORDS.includes(tens)) return WORDS.indexOf(tens);
    return TENS.indexOf(tens) * 10 + (ones ? WORDS.indexOf(ones) : 0);
}
function answerOf(question) {
    const m = /^What is ([a-z-]+) (plus|minus) ([a-z-]+)\?$/.exec(question);
    if (!m) return NaN;
    return m[2] === 'plus' ? numberOf(m[1]) + numberOf(m[3]) : numberOf(m[1]) - numberOf(m[3]);
}

async function open(query, p = page) {
    const t0 = Date.now();
    await p.goto(`${origin}/?${query}`, { waitUntil: 'load' });
    await p.waitForFunction(() => window.velmora && ['running', 'failed'].includes(window.velmora.counters.state),
                            { timeout: 30000 });
    const state = await p.evaluate(() => window.velmora.counters.state);
    if (state !== 'running') throw new Error(`the page did not start: ${await p.evaluate(() => window.velmora.counters.error)}`);
    return Date.now() - t0;
}

const step = (n) => page.evaluate((k) => window.velmora.step(k), n);
// Frame by frame, so that the page's counters see every frame's step, draw and presentation.
const frames = (n) => page.evaluate((k) => {
    let done = 0;
    for (let i = 0; i < k; ++i) done += window.velmora.step(1);
    return done;
}, n);
const touchesSeen = () => page.evaluate(() => window.velmora.counters.touches);

// A design point (y up) as a point of the viewport.
const at = (x, y) => ({ x: (x * W) / 1024, y: ((768 - y) * H) / 768 });

// One touch phase through the browser's own input pipeline, delivered before the test goes on.
async function touch(type, x, y) {
    const before = await touchesSeen();
    const points = type === 'touchEnd' ? [] : [{ ...at(x, y), id: 1, radiusX: 1, radiusY: 1, force: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    for (let tries = 0; (await touchesSeen()) <= before; ++tries) {
        if (tries > 500) throw new Error(`a ${type} never reached the page`);
        await new Promise((resolve) => setTimeout(resolve, 2));
    }
}

async function backKey() {
    await page.keyboard.down('Escape');
    await page.keyboard.up('Escape');
}

function decodePng(file) {
    return PNG.sync.read(readFileSync(file)).data;
}

async function canvasPixels(p = page) {
    const b64 = await p.evaluate(() => {
        const c = document.getElementById('frame');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let s = '';
        for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
        return btoa(s);
    });
    return Buffer.from(b64, 'base64');
}

function compare(name, got, want) {
    let differing = 0;
    let worst = 0;
    for (let i = 0; i < want.length; i += 4) {
        let d = 0;
        for (let c = 0; c < 3; ++c) d = Math.max(d, Math.abs(got[i + c] - want[i + c]));
        if (d > 0) {
            ++differing;
            worst = Math.max(worst, d);
        }
    }
    check(got.length === want.length && differing <= MAX_DIFFERING_PIXELS && worst <= MAX_CHANNEL_DIFFERENCE,
          `${name}: canvas as the headless screenshot (${differing} pixels differ, by at most ${worst})`);
    return { differing, worst };
}

async function walk(commands) {
    const compared = {};
    for (const c of commands) {
        const v = c.numbers;
        switch (c.name) {
        case 'wait':
            await frames(Math.round(v[0] * 60));
            break;
        case 'frames':
            await frames(v[0]);
            break;
        case 'tap':
            await touch('touchStart', v[0], v[1]);
            await touch('touchEnd', v[0], v[1]);
            break;
        case 'down':
            await touch('touchStart', v[0], v[1]);
            await step(1);
            break;
        case 'move':
            await touch('touchMove', v[0], v[1]);
            await step(1);
            break;
        case 'up':
            await touch('touchEnd', v[0], v[1]);
            await step(1);
            break;
        case 'drag': {
            const steps = v.length > 4 ? v[4] : 10;
            await touch('touchStart', v[0], v[1]);
            await step(1);
            for (let k = 1; k <= steps; ++k) {
                // The runner's own interpolation, in single precision as it does it.
                const f = Math.fround(k / steps);
                const x = Math.fround(v[0] + Math.fround(Math.fround(v[2] - v[0]) * f));
                const y = Math.fround(v[1] + Math.fround(Math.fround(v[3] - v[1]) * f));
                await touch('touchMove', x, y);
                await step(1);
            }
            await touch('touchEnd', v[2], v[3]);
            await step(1);
            break;
        }
        case 'key':
            if (c.args[0] !== 'back') throw new Error(`road.txt: only the back key is played, not ${c.args[0]}`);
            await backKey();
            break;
        case 'screenshot': {
            await step(0);
            compared[c.args[0]] = compare(c.args[0], await canvasPixels(), decodePng(join(expectedDir, c.args[0] + '.png')));
            await page.screenshot({ path: join(args.out, `page-${c.args[0]}.png`) });
            break;
        }
        default:
            throw new Error(`road.txt: the test does not play '${c.name}'`);
        }
    }
    return compared;
}

// The page's clear word when it cannot start: without WebAssembly, and without its pack. A context
// of its own, so that no service worker or cache of the walk below answers for the server.
async function failureText(prepare) {
    const context = await browser.createBrowserContext();
    try {
        const p = await context.newPage();
        p.on('request', (r) => {
            if (new URL(r.url()).origin !== origin) foreign.push(r.url());
        });
        await prepare(p);
        await p.goto(`${origin}/?test`, { waitUntil: 'load' });
        await p.waitForFunction(() => window.velmora && window.velmora.counters.state !== 'loading', { timeout: 30000 });
        return await p.evaluate(() => (document.getElementById('failure').hidden ? '' : document.getElementById('failure-text').textContent));
    } finally {
        await context.close();
    }
}

// The page's counters of one stretch of play, per screen: frames stepped and shown, and the median,
// 95th percentile and worst of a shown frame's whole time (step, draw, presentation) in ms.
async function measure(commands) {
    await page.evaluate(() => { window.velmora.counters.screens = {}; });
    await walk(commands);
    const screens = await page.evaluate(() => window.velmora.counters.screens);
    const out = {};
    for (const [name, c] of Object.entries(screens)) {
        const s = [...c.samples].sort((a, b) => a - b);
        const q = (f) => (s.length ? +s[Math.min(s.length - 1, Math.floor(f * s.length))].toFixed(2) : null);
        out[name] = { stepped: c.steps, shown: c.frames, median: q(0.5), p95: q(0.95), worst: +c.worst.toFixed(2),
                      meanStep: +(c.step / Math.max(1, c.steps)).toFixed(3), meanDraw: +(c.draw / Math.max(1, c.frames)).toFixed(3),
                      meanPresent: +(c.present / Math.max(1, c.frames)).toFixed(3) };
    }
    return out;
}

const report = {};
const started = Date.now();
const lap = (what) => console.log(`     ${what} at ${((Date.now() - started) / 1000).toFixed(1)} s`);
try {
    const noWasm = await failureText((p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }));
    check(/cannot run WebAssembly/.test(noWasm), `without WebAssembly the page says so ("${noWasm}")`);
    const noPack = await failureText(async (p) => {
        await p.setRequestInterception(true);
        p.on('request', (r) => (/\/pack-[0-9a-f]+\.bin$/.test(r.url()) ? r.respond({ status: 404, body: '' }) : r.continue()));
    });
    check(/could not load its pictures and sounds/.test(noPack), `without its pack the page says so ("${noPack}")`);

    // The first visit: the load, the walk, the sounds it made.
    const response = await page.goto(`${origin}/`, { waitUntil: 'domcontentloaded' });
    const csp = response.headers()['content-security-policy'] || '';
    check(/default-src 'self'/.test(csp) && !/https?:|\*/.test(csp) && /'wasm-unsafe-eval'/.test(csp),
          `the page's Content-Security-Policy allows only its own origin (${csp})`);
    report.loadToRunningMs = await open(`test&seed=${SEED}`);
    report.firstFrameMs = await page.evaluate(() => window.velmora.counters.firstFrameMs);
    report.sizes = await page.evaluate(() => ({ wasm: window.velmora.counters.wasmBytes, script: window.velmora.counters.scriptBytes }));
    lap('loaded');
    report.compared = await walk(road);
    lap('walked');
    const sound = await page.evaluate(() => window.velmora.counters.sound);
    report.sound = sound;
    check(sound.decoded > 0 && sound.started > 0, `a tapped effect is decoded and started (${JSON.stringify(sound)})`);

    // Frames of the busiest screens, measured by the page: the colouring book's zoomed page under
    // a long stroke (the walk ends on its chooser), then a fresh start's title screen and the
    // balloon game.
    const stroke = [];
    for (let i = 1; i <= 120; ++i) stroke.push(`move ${100 + (i % 40) * 12} ${200 + Math.floor(i / 40) * 100}`);
    await walk(parseRoad(['tap 210 284', 'wait 1.5', 'tap 755 405', 'wait 0.6', 'drag 360 340 250 480 10',
                          'wait 0.6'].join('\n')));
    report.colouringStroke = await measure(parseRoad(['down 100 200', ...stroke, 'up 580 400'].join('\n')));
    await page.screenshot({ path: join(args.out, 'page-colouring-measured.png') });
    await open(`test&seed=${SEED}`);
    report.title = await measure(parseRoad('wait 8.5\nwait 5'));
    const toBalloons = road.slice(road.findIndex((c) => c.name === 'tap'), road.findIndex((c) => c.args[0] === 'balloons'))
        .filter((c) => c.name !== 'screenshot');
    await walk(toBalloons.slice(0, -1));
    report.balloons = await measure(toBalloons.slice(-1).concat(parseRoad('wait 5')));

    // The page hidden: nothing steps; shown again, the app goes on.
    const hide = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await hide(true);
    const steppedHidden = await frames(30);
    await hide(false);
    const steppedShown = await frames(30);
    check(steppedHidden === 0 && steppedShown === 30, `a hidden page steps nothing (${steppedHidden}), shown again it goes on (${steppedShown})`);

    // The browser's back button is the back key and never leaves the page: on the match it opens
    // the exit popup (whose yes leads to the chooser), on the chooser it goes to the menu.
    const here = page.url();
    await page.goBack();
    await frames(30);
    await touch('touchStart', 906, 544);
    await touch('touchEnd', 906, 544);
    await frames(150);
    const afterPopup = await page.evaluate(() => window.velmora.scene());
    await page.goBack();
    await frames(150);
    const afterChooser = await page.evaluate(() => window.velmora.scene());
    check(afterPopup === 'Sub_level_Screen' && afterChooser === 'Main_Level_Screen' && page.url() === here,
          `the browser's back button is the back key, and the page stays (${afterPopup}, ${afterChooser}, ${page.url()})`);

    // Links: without the page's leave, only logged; with ?open-links, the grown-ups' gate first,
    // which the app draws in the frame and answers to on its own number pad.
    const log = () => page.evaluate(() => window.velmora.counters.log);
    const askGate = async () => {
        await touch('touchStart', 968, 580);
        await touch('touchEnd', 968, 580);
        await frames(60);
    };
    // The question the gate shows now, read from its log line.
    const question = async () => {
        const lines = (await log()).filter((l) => l.startsWith("velmora: grown-ups' gate"));
        const last = lines.length ? lines[lines.length - 1] : '';
        return last.includes('What is ') ? last.slice(last.lastIndexOf('What is ')) : '';
    };
    // The pad as the app lays it out (host/common/GateView.cpp), in design points.
    const PAD = { 1: [388, 372], 2: [500, 372], 3: [612, 372], 4: [388, 280], 5: [500, 280], 6: [612, 280],
                  7: [388, 188], 8: [500, 188], 9: [612, 188], 0: [500, 96], ok: [612, 96] };
    const typeOnPad = async (answer) => {
        for (const key of [...String(answer), 'ok']) {
            await touch('touchStart', ...PAD[key]);
            await touch('touchEnd', ...PAD[key]);
            await frames(2);
        }
    };
    await askGate();
    let logged = await log();
    check(logged.some((l) => l.startsWith('velmora: url https://')) &&
              !logged.some((l) => l.startsWith("velmora: grown-ups' gate for")) && !opened.length,
          'without ?open-links a link is only logged');
    await open(`test&open-links&seed=${SEED}`);
    await walk(road.slice(0, road.findIndex((c) => c.args[0] === 'navkar-match')).filter((c) => c.name !== 'screenshot'));
    await askGate();
    const asked = await question();
    check(/^What is [a-z -]+ plus [a-z -]+\?$/.test(asked), `the more-apps button asks the grown-ups' gate in words ("${asked}")`);
    await page.screenshot({ path: join(args.out, 'page-gate.png') });
    await typeOnPad('00');
    logged = await log();
    check(logged.some((l) => l.includes('wrong answer 00 (1 of 3); new question: What is ')) && opened.length === 0,
          'a wrong answer opens nothing and asks anew');
    // The keyboard types on the gate too: a stray digit taken back with Backspace, which is then
    // the gate's delete and not the app's back key, and the answer given with Enter.
    const sceneAtGate = await page.evaluate(() => window.velmora.scene());
    const answer = answerOf(await question());
    for (const key of ['9', 'Backspace', ...String(answer), 'Enter']) {
        await page.keyboard.press(key);
        await frames(2);
    }
    check(opened.length === 1 && /^https:\/\//.test(opened[0]) &&
              (await page.evaluate(() => window.velmora.scene())) === sceneAtGate,
          `the right answer typed on the keyboard opens the link in a new tab (${opened})`);

    // The colouring book's save button meets the same gate, which says what it allows; once passed
    // the finished page is offered as a download.
    await open(`test&seed=${SEED}`);
    await walk(road.slice(0, road.findIndex((c) => c.args[0] === 'colouring')).filter((c) => c.name !== 'screenshot'));
    await touch('touchStart', 845, 585);
    await touch('touchEnd', 845, 585);
    await frames(60);
    check((await log()).some((l) => l.startsWith("velmora: grown-ups' gate for saving velmora-page-")) && !downloads.length,
          'the save button asks the grown-ups\' gate first');
    await typeOnPad(answerOf(await question()));
    await frames(2);
    check(downloads.length === 1 && /^velmora-page-\d\d-\d{8}-\d{6}\.png$/.test(downloads[0].name) &&
              downloads[0].href.startsWith('blob:'),
          `a passed gate offers the finished page as a download (${JSON.stringify(downloads)})`);

    // The grown-ups' corner, behind the same gate: Gujarati and sound off chosen there hold at once
    // and after a reload (the settings' "language" and the page's own mute).
    await open(`test&seed=${SEED}`);
    await frames(Math.round(8.5 * 60));
    const tap = async (x, y, after = 60) => {
        await touch('touchStart', x, y);
        await touch('touchEnd', x, y);
        await frames(after);
    };
    await tap(46, 722);
    check((await log()).some((l) => l.startsWith("velmora: grown-ups' gate for the grown-ups' corner: What is ")),
          'the title screen\'s gear asks the grown-ups\' gate');
    await typeOnPad(answerOf(await question()));
    await frames(60);
    const inCorner = await page.evaluate(() => window.velmora.scene());
    await tap(762, 470);
    await tap(637, 285);
    const chosen = await page.evaluate(() => [window.velmora.language(), window.velmora.muted(),
                                              document.getElementById('mute').getAttribute('aria-pressed')]);
    await open(`test&seed=${SEED}`);
    const kept = await page.evaluate(() => [window.velmora.language(), window.velmora.muted()]);
    check(inCorner === 'Grownups_Corner' && chosen.join() === 'gu,true,true' && kept.join() === 'gu,true',
          `the corner's language and sound hold at once and after a reload (${inCorner}, ${chosen}, ${kept})`);

    // The mute is a setting: it survives a reload, kept in the page's IndexedDB.
    const mutedBefore = await page.evaluate(() => window.velmora.muted());
    await page.keyboard.press('KeyM');
    await open(`test&seed=${SEED}`);
    const mutedAfter = await page.evaluate(() => window.velmora.muted());
    check(mutedAfter === !mutedBefore, `the mute survives a reload (${mutedBefore} -> ${mutedAfter})`);
    await frames(Math.round(8.5 * 60));
    await page.screenshot({ path: join(args.out, 'page-muted.png') });
    await page.keyboard.press('KeyM');
    const stored = await page.evaluate(() => new Promise((resolve) => {
        const r = indexedDB.open('velmora');
        r.onsuccess = () => {
            const g = r.result.transaction('files').objectStore('files').getAllKeys();
            g.onsuccess = () => resolve(g.result);
        };
    }));
    const cookies = await page.evaluate(() => document.cookie);
    // Beside the settings the colouring book keeps the child's pictures; nothing else is stored.
    check(cookies === '' && stored.includes('/store/settings.json') &&
              stored.every((k) => k === '/store/settings.json' || /^\/store\/settings-colour-page-\d+\.png$/.test(k)),
          `nothing is stored but the settings and the child's pictures, no cookies (${JSON.stringify(stored)})`);

    lap('reloaded');
    // The pictures at twice the size: at one device pixel a CSS pixel neither fetched by the page
    // nor kept by the service worker at its install.
    const cachedTwice = (p) => p.evaluate(async (bin) => {
        for (const k of await caches.keys())
            if ((await (await caches.open(k)).keys()).some((r) => r.url.endsWith('/' + bin))) return k;
        return '';
    }, PACK2X);
    const until = async (what) => {
        for (let tries = 0; tries < 300 && !(await what()); ++tries) await new Promise((resolve) => setTimeout(resolve, 100));
        return what();
    };
    await page.evaluate(() => navigator.serviceWorker.ready);
    const twiceAt1 = [twiceFetched.get(page), await page.evaluate(() => window.velmora.counters.twice), await cachedTwice(page)];
    check(twiceAt1.join() === '0,absent,', `at devicePixelRatio 1 the 2x pack is neither fetched nor kept (${twiceAt1})`);
    // The running page's window made larger than 1.5 times 1024 x 768 (headless Chromium tells a
    // page of no change of devicePixelRatio alone): the page fetches the 2x pack now, once, and the
    // service worker (which controls the page) keeps it.
    await page.setViewport({ width: 1600, height: 1200, deviceScaleFactor: 1, hasTouch: true, isMobile: false });
    const twiceLater = [await until(() => page.evaluate(() => window.velmora.counters.twice === 'loaded')),
                        twiceFetched.get(page), await until(() => cachedTwice(page))];
    check(twiceLater[0] && twiceLater[1] === 1 && twiceLater[2] !== '',
          `made larger while it runs, the page fetches the 2x pack once and the worker keeps it (${twiceLater})`);
    // On a screen of two device pixels a CSS pixel, the frame is drawn at the canvas's device pixels
    // and a tap still lands where it is aimed (the viewport's CSS pixels stay its units).
    await page.setViewport({ width: W, height: H, deviceScaleFactor: 2, hasTouch: true, isMobile: false });
    await open(`test&seed=${SEED}`);
    await frames(Math.round(8.5 * 60));
    const dense = await page.evaluate(() => [document.getElementById('frame').width,
                                             document.getElementById('frame').height, window.velmora.scene()]);
    await tap(170, 421, 150);
    const densePlay = await page.evaluate(() => window.velmora.scene());
    await page.screenshot({ path: join(args.out, 'page-dense-menu.png') });
    check(dense.join() === `${2 * W},${2 * H},Main_Screen` && densePlay === 'Main_Level_Screen',
          `at devicePixelRatio 2 the frame has the canvas's device pixels and the play button opens the menu (${dense}, ${densePlay})`);
    await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true, isMobile: false });

    // A tablet's first visit at two device pixels a CSS pixel: the 2x pack comes before the start,
    // the title is drawn from it as the runner draws it at 2048 x 1536, and the page hands it to the
    // service worker (not yet in control on a first visit) to keep for offline starts.
    const tablet = await browser.createBrowserContext();
    const tabletPage = await tablet.newPage();
    await tabletPage.setViewport({ width: W, height: H, deviceScaleFactor: 2, hasTouch: true, isMobile: false });
    watchRequests(tabletPage);
    tabletPage.on('pageerror', (e) => failures.push(`page error (tablet): ${e.message}`));
    const tabletTitle = async (name) => {
        await open(`test&seed=${SEED}`, tabletPage);
        const twice = await tabletPage.evaluate(() => window.velmora.counters.twice);
        await tabletPage.evaluate((k) => {
            for (let i = 0; i < k; ++i) window.velmora.step(1);
        }, TITLE_FRAMES);
        compare(name, await canvasPixels(tabletPage), decodePng(join(expectedDir, 'title-2x.png')));
        await tabletPage.screenshot({ path: join(args.out, `page-${name}.png`) });
        return twice;
    };
    const tabletFirst = [await tabletTitle('title-2x'), twiceFetched.get(tabletPage), await until(() => cachedTwice(tabletPage))];
    check(tabletFirst[0] === 'loaded' && tabletFirst[1] === 1 && tabletFirst[2] !== '',
          `a first visit at devicePixelRatio 2 loads the 2x pack before the start, and the worker keeps it (${tabletFirst})`);

    // Chromium's installability check.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const installable = await cdp.send('Page.getInstallabilityErrors');
    check(installable.installabilityErrors.length === 0,
          `Chromium finds the page installable (${JSON.stringify(installable.installabilityErrors)})`);
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0, `the manifest parses without error (${JSON.stringify(manifest.errors)})`);

    // Offline: the service worker controls the page; with the server gone, a reload still starts.
    await open(`test&seed=${SEED}`);
    check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'the service worker controls the page');
    const closed = new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    await closed;
    await open(`test&seed=${SEED}`);
    await step(Math.round(8.5 * 60));
    await page.screenshot({ path: join(args.out, 'page-offline-title.png') });
    check((await page.evaluate(() => window.velmora.scene())) === 'Main_Screen', 'offline, the app starts and reaches the title screen');
    const tabletOffline = await tabletTitle('title-2x-offline');
    check(tabletOffline === 'loaded', `offline at devicePixelRatio 2, the app starts with the 2x pack it kept (${tabletOffline})`);
    await tablet.close();

    // A new build on the same address replaces the old one whole: its worker takes over with a
    // cache of its own, and the old cache is gone.
    const next = join(args.out, 'next-site');
    rmSync(next, { recursive: true, force: true });
    cpSync(args.site, next, { recursive: true });
    const worker = readFileSync(join(next, 'sw.js'), 'utf8');
    const oldVersion = /const VERSION = "([0-9a-f]+)"/.exec(worker)[1];
    writeFileSync(join(next, 'sw.js'), worker.replace(oldVersion, 'next' + oldVersion));
    server = await serve(next, Number(new URL(origin).port));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    let caches = [];
    for (let tries = 0; tries < 100; ++tries) {
        caches = await page.evaluate(() => caches.keys());
        if (caches.length === 1 && caches[0] === `velmora-next${oldVersion}`) break;
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
    check(caches.length === 1 && caches[0] === `velmora-next${oldVersion}`,
          `a new build replaces the old one's cache (${JSON.stringify(caches)})`);
    // The 2x pack the old build kept has the same bytes and name in the new one: it comes along.
    const carried = await cachedTwice(page);
    check(carried === `velmora-next${oldVersion}`, `the new build's cache keeps the 2x pack the old one kept (${carried})`);
    await open(`test&seed=${SEED}`);
    check(await page.evaluate(() => window.velmora.counters.state === 'running'), 'the new build starts');

    lap('offline');
    check(foreign.length === 0, `no request leaves the page's origin (${foreign.join(', ')})`);
} catch (e) {
    failures.push(`the test stopped: ${e.stack || e}`);
    console.log(`FAIL ${e.stack || e}`);
    await page.screenshot({ path: join(args.out, 'page-at-failure.png') }).catch(() => {});
} finally {
    await browser.close();
    server.close();
}

writeFileSync(join(args.out, 'report.json'), JSON.stringify(report, null, 2) + '\n');
console.log(`browser test: ${failures.length ? failures.length + ' failed' : 'all passed'}; report in ${join(args.out, 'report.json')}`);
process.exit(failures.length ? 1 : 0);
