// Opens a puzzle page in headless Chromium and solves a little of it through the DevTools
// protocol, as a person at the keyboard would:
//
//   node --experimental-websocket html_in_browser.mjs PAGE.html CELLS
//
// The page must load without console errors or exceptions, hold CELLS cells to type in, show a
// typed letter in its cell and move the cursor to the next cell of the word, and fill every cell
// with the answers behind its button. Exit status 0 when all holds, 77 when there is no Chromium
// (the test is then skipped), 1 with the faults on stderr.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const [page, cellsArg] = process.argv.slice(2);
const expectedCells = Number(cellsArg);
let browserPath = null;
for (const name of ["chromium", "chromium-browser"]) {
  try {
    browserPath = execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim() || null;
  } catch {}
  if (browserPath) break;
}
if (!browserPath) {
  console.log("no Chromium on this machine: skipped");
  process.exit(77);
}

const profile = mkdtempSync(join(tmpdir(), "zg-chromium-"));
const flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
  "--remote-debugging-port=0", "about:blank"];
if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");
const browser = spawn(browserPath, flags, { stdio: ["ignore", "ignore", "pipe"] });
const faults = [];
let ws = null;
let nextId = 0;

async function finish(code) {
  if (browser.exitCode === null && browser.signalCode === null) {
    const gone = new Promise((ok) => browser.once("exit", ok));
    // Closed through the protocol, the browser ends its helper processes itself.
    try { ws.send(JSON.stringify({ id: ++nextId, method: "Browser.close" })); } catch { browser.kill("SIGKILL"); }
    const late = setTimeout(() => browser.kill("SIGKILL"), 5000);
    await gone;
    clearTimeout(late);
  }
  // A helper still writing into the profile must not fail the check.
  for (let attempt = 0; attempt < 10; ++attempt) {
    try { rmSync(profile, { recursive: true, force: true }); break; }
    catch { await new Promise((ok) => setTimeout(ok, 200)); }
  }
  if (faults.length) for (const f of faults) console.error("html: " + f);
  process.exit(faults.length ? 1 : code);
}

const endpoint = await new Promise((ok, no) => {
  let text = "";
  browser.stderr.on("data", (d) => {
    text += d;
    const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
    if (m) ok(m[1]);
  });
  browser.on("exit", (code) => no(new Error("Chromium ended with " + code + ":\n" + text)));
}).catch(async (e) => { faults.push(e.message); await finish(1); });

ws = new WebSocket(endpoint);
await new Promise((ok) => ws.addEventListener("open", ok));
const pending = new Map();
const waiters = [];
ws.addEventListener("message", (ev) => {
  const msg = JSON.parse(ev.data);
  if (msg.id !== undefined && pending.has(msg.id)) {
    const { ok, no } = pending.get(msg.id);
    pending.delete(msg.id);
    msg.error ? no(new Error(JSON.stringify(msg.error))) : ok(msg.result);
    return;
  }
  if (msg.method === "Runtime.exceptionThrown")
    faults.push("exception: " + JSON.stringify(msg.params.exceptionDetails.exception?.description ?? msg.params.exceptionDetails.text));
  if (msg.method === "Runtime.consoleAPICalled" && (msg.params.type === "error" || msg.params.type === "assert"))
    faults.push("console error: " + JSON.stringify(msg.params.args.map((a) => a.value ?? a.description)));
  if (msg.method === "Log.entryAdded" && msg.params.entry.level === "error")
    faults.push("log error: " + msg.params.entry.text);
  for (const w of waiters) if (w.method === msg.method) w.ok(msg.params);
});
function send(method, params = {}, sessionId) {
  const id = ++nextId;
  ws.send(JSON.stringify({ id, method, params, sessionId }));
  return new Promise((ok, no) => pending.set(id, { ok, no }));
}
const waitFor = (method) => new Promise((ok) => waiters.push({ method, ok }));

try {
  const { targetId } = await send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
  const call = (m, p) => send(m, p, sessionId);
  const evaluate = async (expression) => {
    const r = await call("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(expression + ": " + r.exceptionDetails.text);
    return r.result.value;
  };
  await call("Runtime.enable");
  await call("Log.enable");
  await call("Page.enable");
  const loaded = waitFor("Page.loadEventFired");
  await call("Page.navigate", { url: pathToFileURL(resolve(page)).href });
  await loaded;

  const cells = await evaluate("document.querySelectorAll('#grid input').length");
  if (cells !== expectedCells) faults.push(`the grid has ${cells} cells to type in, not ${expectedCells}`);

  // The first cell of the page, and the cell the cursor should go to: the next one across when
  // the cell starts an across word, else the one below.
  const first = await evaluate(`(() => {
    const el = document.querySelector('#grid input');
    const x = +el.dataset.x, y = +el.dataset.y;
    const has = (a, b) => !!document.querySelector('#grid input[data-x="' + a + '"][data-y="' + b + '"]');
    el.focus();
    return { x, y, next: has(x + 1, y) ? [x + 1, y] : [x, y + 1] };
  })()`);
  // A double grid's cell takes two letters before the cursor moves on.
  const perCell = await evaluate("JSON.parse(document.getElementById('puzzle-data').textContent).max");
  for (let k = 0; k < perCell; ++k) await call("Input.insertText", { text: "ж" });
  const after = await evaluate(`(() => {
    const el = document.querySelector('#grid input[data-x="${first.x}"][data-y="${first.y}"]');
    const a = document.activeElement;
    return { value: el.value, shown: getComputedStyle(el).textTransform, at: [+a.dataset.x, +a.dataset.y] };
  })()`);
  if (after.value !== "Ж".repeat(perCell)) faults.push(`typed «ж», the cell shows «${after.value}»`);
  if (after.at.join() !== first.next.join())
    faults.push(`after a letter the cursor is at ${after.at}, not at the next cell ${first.next}`);
  for (let k = 0; k < perCell; ++k) await call("Input.insertText", { text: "у" });
  const second = await evaluate(`document.querySelector('#grid input[data-x="${first.next[0]}"][data-y="${first.next[1]}"]').value`);
  if (second !== "У".repeat(perCell)) faults.push(`the second letter shows «${second}» in the next cell`);

  const seenBefore = await evaluate("document.getElementById('answers').getClientRects().length > 0");
  if (seenBefore) faults.push("the answers are on view before the button is pressed");
  const shown = await evaluate(`(() => {
    document.getElementById('show').click();
    const all = [...document.querySelectorAll('#grid input')];
    return { hidden: document.getElementById('answers').getClientRects().length === 0, empty: all.filter((e) => e.value === '').length };
  })()`);
  if (shown.hidden) faults.push("the answers stay hidden after the button");
  if (shown.empty) faults.push(`${shown.empty} cells stay empty after the button`);
  // Console messages still under way arrive before the browser is closed.
  await evaluate("new Promise((ok) => setTimeout(ok, 100))");
} catch (e) {
  faults.push(e.message);
}
if (!faults.length) console.log(`html ok: ${expectedCells} cells, typing moves along the word`);
await finish(0);
