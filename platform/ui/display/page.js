'use strict';
(function () {
  const token = (document.querySelector('meta[name="veska-token"]') || {}).content || '';
  const root = document.getElementById('display');
  const status = document.getElementById('status');
  const elements = new Map();  // a control's element, kept from one state to the next
  let used = new Set();
  let revision = -1;
  let syncing = false;
  let openPopup = null;
  let pageRowsShown = 50;
  // This tab's name: a tab loaded later takes the display over, and this one then stops.
  const tab = Array.from(crypto.getRandomValues(new Uint8Array(8)), b => b.toString(16).padStart(2, '0')).join('');
  let replaced = false;
  function replacedByAnotherTab() {
    replaced = true;
    root.inert = true;
    root.classList.add('replaced');
    show('Esta tela foi aberta em outra aba: continue lá (ou carregue esta página de novo para trazê-la para cá)', true);
  }

  const strip = s => (s || '').replace(/&(.)/g, '$1');
  const sleep = ms => new Promise(r => setTimeout(r, ms));
  function show(message, error) {
    status.textContent = message || '';
    status.className = error ? 'error' : '';
  }
  function request(method, path, body) {
    return fetch(path, {method, cache: 'no-store',
      headers: {'X-Veska-Token': token, 'X-Veska-Tab': tab, 'Content-Type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body)});
  }

  // The page waits for each state newer than the one it shows.
  async function poll() {
    while (!replaced) {
      try {
        const r = await request('GET', 'state?after=' + revision);
        if (r.status === 200) render(await r.json());
        else if (r.status === 409) replacedByAnotherTab();
        else if (r.status !== 204) { show('A tela respondeu ' + r.status, true); await sleep(1000); }
      } catch (e) {
        show('A tela não responde (veska ui foi encerrado?)', true);
        await sleep(1000);
      }
    }
  }

  // The person's actions go one after another, in the order made.
  let queue = Promise.resolve();
  // Actions sent and not answered yet: until the last is answered the page's focus is the
  // person's, not the one of a state the platform had before their later actions.
  let pending = 0;
  let shown = null;  // the state drawn last
  // Actions made and not yet answered on the page: while any is out, the display says so in
  // data-waiting (what drives the page from outside knows when it shows every answer).
  let undrawn = 0;
  function drawing(n) {
    undrawn += n;
    root.dataset.waiting = String(undrawn);
  }
  drawing(0);
  function act(action) {
    if (replaced) return queue;
    // What was typed in the field with the focus reaches the platform before anything else the
    // person does: a speed button, a tool button or a menu takes no focus, so the field is
    // not left first.
    const typing = document.activeElement;
    if (action.action !== 'text' && typing && typing.dataset && typing.dataset.typed === '1' && typing.onchange)
      typing.onchange();
    ++pending;
    drawing(1);
    queue = queue.then(async () => {
      try {
        const r = await request('POST', 'action', action).finally(() => --pending);
        const reply = await r.json();
        if (r.status === 409) replacedByAnotherTab();
        else if (r.status >= 400) show(reply.error, true);
        else {
          show('');
          if (reply.state) render(reply.state);
        }
      } catch (e) {
        show('A ação não chegou à tela', true);
      }
      // The last answer in: the focus goes where the newest state has it.
      if (pending === 0 && shown) syncFocus(shown);
      drawing(-1);
    });
    return queue;
  }
  window.veskaAct = act;

  function el(key, tag, cls) {
    let e = elements.get(key);
    if (!e || e.tagName !== tag.toUpperCase()) {
      e = document.createElement(tag);
      elements.set(key, e);
    }
    used.add(key);
    e.className = cls || '';
    return e;
  }
  function text(e, value) {
    if (e.textContent !== value) e.textContent = value;
  }
  // Puts the children in order, moving only what is out of place (a moved element loses focus).
  function place(parent, kids) {
    kids.forEach((k, i) => {
      if (parent.children[i] !== k) parent.insertBefore(k, parent.children[i] || null);
    });
    while (parent.children.length > kids.length) parent.lastElementChild.remove();
  }
  function fresh(tag, cls, value) {
    const e = document.createElement(tag);
    if (cls) e.className = cls;
    if (value !== undefined) e.textContent = value;
    return e;
  }

  function render(s) {
    // Every change has a revision of its own: the poll's copy of a state that an action's
    // answer already drew is not drawn again.
    if (s.revision < revision || (s.revision === revision && shown)) return;
    revision = s.revision;
    pageRowsShown = s.pageRows || 50;
    used = new Set();
    const kids = [];
    // One layer dims everything under the top modal form; the modal forms below it stay under
    // that layer.
    const top = s.forms.map(f => f.modal).lastIndexOf(true);
    s.forms.forEach((f, i) => {
      if (i === top) kids.push(el('backdrop', 'div', 'backdrop'));
      const w = formEl(f);
      w.classList.toggle('below', f.modal && i !== top);
      kids.push(w);
    });
    for (const d of s.dialogs) {
      kids.push(el('dialog|backdrop' + d.id, 'div', 'dialog-backdrop'));
      kids.push(dialogEl(d));
    }
    place(root, kids);
    for (const k of [...elements.keys()]) if (!used.has(k)) elements.delete(k);
    document.body.dataset.revision = String(s.revision);
    shown = s;
    syncFocus(s);
  }

  function formEl(f) {
    const w = el(f.id, 'section', 'form' + (f.modal ? ' modal' : '') + (f.accepts ? '' : ' inert'));
    w.inert = !f.accepts;
    w.dataset.form = f.id;
    const bar = el(f.id + '|bar', 'header', 'caption');
    const title = el(f.id + '|title', 'span', 'title');
    text(title, f.caption || f.id);
    const close = el(f.id + '|close', 'button', 'close');
    text(close, '\u00d7');
    close.title = 'Fechar';
    close.tabIndex = -1;
    close.onclick = () => act({action: 'close', form: f.id});
    place(bar, [title, close]);
    const kids = [bar];
    if (f.menu && f.menu.length) kids.push(menuBar(f));
    const body = el(f.id + '|body', 'div', 'body');
    place(body, children(f, f, true));
    kids.push(body);
    place(w, kids);
    w.onkeydown = ev => formKey(f, ev);
    w.oncontextmenu = ev => {
      if (!f.popup) return;
      ev.preventDefault();
      popup(f, null, f.popup, ev);
    };
    return w;
  }

  function menuBar(f) {
    const bar = el(f.id + '|menu', 'nav', 'menubar');
    place(bar, f.menu.map(item => {
      const b = el(f.id + '|menu' + item.index, 'button');
      text(b, strip(item.caption));
      b.disabled = !item.enabled;
      b.onclick = ev => item.items ? popup(f, null, item.items, ev, [item.index])
                                   : act({action: 'menu', form: f.id, path: [item.index]});
      return b;
    }));
    return bar;
  }

  function popup(f, controlId, items, ev, prefix) {
    closePopup();
    const m = fresh('div', 'popup');
    const add = (list, path, depth) => {
      for (const item of list) {
        const p = path.concat([item.index]);
        const b = fresh('button', '', '\u00a0'.repeat(depth * 3) + strip(item.caption) +
                                      (item.shortcut ? '    ' + item.shortcut : ''));
        b.disabled = !item.enabled;
        b.onclick = () => {
          closePopup();
          const a = {action: 'menu', form: f.id, path: p};
          if (controlId) a.control = controlId;
          act(a);
        };
        m.appendChild(b);
        if (item.items) add(item.items, p, depth + 1);
      }
    };
    add(items, prefix || [], 0);
    m.style.left = ev.clientX + 'px';
    m.style.top = ev.clientY + 'px';
    document.body.appendChild(m);
    openPopup = m;
    ev.stopPropagation();
  }
  function closePopup() {
    if (openPopup) openPopup.remove();
    openPopup = null;
  }
  document.addEventListener('click', ev => {
    if (openPopup && !openPopup.contains(ev.target)) closePopup();
  });

  function dialogEl(d) {
    if (d.kind && d.kind !== 'message') return pageDialog(d);
    const key = 'dialog|' + d.id;
    const w = el(key, 'div', 'dialog ' + d.type);
    w.setAttribute('role', 'alertdialog');
    const cap = el(key + '|caption', 'header');
    text(cap, d.caption);
    const p = el(key + '|text', 'p');
    text(p, d.text);
    const buttons = el(key + '|buttons', 'div', 'buttons');
    place(buttons, d.buttons.map((b, i) => {
      const e = el(key + '|' + i, 'button');
      text(e, b.caption);
      e.onclick = () => act({action: 'answer', dialog: d.id, result: b.result});
      return e;
    }));
    place(w, [cap, p, buttons]);
    return w;
  }

  // The seam's other dialogs: input box, print dialog, open and save dialogs, report preview.
  // What the person types or picks stays in the page until the dialog is answered.
  function dialogShell(d, cls) {
    const key = 'dialog|' + d.id;
    const w = el(key, 'div', 'dialog ' + cls);
    w.setAttribute('role', 'dialog');
    w.dataset.dialog = String(d.id);
    const cap = el(key + '|caption', 'header');
    text(cap, d.caption);
    return {key, w, cap};
  }
  function initial(input, id, value) {
    if (input.dataset.dialog !== String(id)) {
      input.dataset.dialog = String(id);
      input.value = value;
    }
  }
  function dialogButtons(key, list) {
    const box = el(key + '|buttons', 'div', 'buttons');
    place(box, list.map(([name, label, run]) => {
      const b = el(key + '|' + name, 'button');
      b.dataset.button = name;
      text(b, label);
      b.onclick = run;
      return b;
    }));
    return box;
  }
  function answering(w, ok, cancel) {
    w.onkeydown = ev => {
      if (ev.key === 'Escape') { ev.preventDefault(); cancel(); }
      else if (ev.key === 'Enter' && ev.target.tagName === 'INPUT' && ok) { ev.preventDefault(); ok(); }
    };
  }
  function pageDialog(d) {
    return ({input: inputDialog, print: printDialog, file: fileDialog, preview: previewDialog,
      download: downloadDialog}[d.kind])(d);
  }
  function inputDialog(d) {
    const {key, w, cap} = dialogShell(d, 'input');
    const p = el(key + '|prompt', 'p');
    text(p, d.prompt);
    const input = el(key + '|value', 'input');
    input.type = 'text';
    initial(input, d.id, d.value);
    const ok = () => act({action: 'answer', dialog: d.id, result: 1, value: input.value});
    const cancel = () => act({action: 'answer', dialog: d.id, result: 2});
    answering(w, ok, cancel);
    place(w, [cap, p, input, dialogButtons(key, [['ok', 'OK', ok], ['cancel', 'Cancelar', cancel]])]);
    return w;
  }
  function number(key, id, label, value) {
    const w = el(key, 'label', 'field');
    const cap = el(key + '|caption', 'span');
    text(cap, label);
    const input = el(key + '|input', 'input');
    input.type = 'number';
    initial(input, id, String(value));
    place(w, [cap, input]);
    return {w, input};
  }
  function printDialog(d) {
    const {key, w, cap} = dialogShell(d, 'print');
    const copies = number(key + '|copies', d.id, 'Cópias', d.copies);
    copies.input.min = 1;
    const kids = [cap, copies.w];
    let range = null;
    if (d.allowPages) {
      const some = d.fromPage > 0;
      const from = number(key + '|from', d.id, 'De', some ? d.fromPage : d.minPage);
      const to = number(key + '|to', d.id, 'Até', some ? d.toPage : d.maxPage);
      const all = el(key + '|all', 'input');
      all.type = 'checkbox';
      if (all.dataset.dialog !== String(d.id)) { all.dataset.dialog = String(d.id); all.checked = !some; }
      const allLabel = el(key + '|allLabel', 'label', 'field');
      const allText = el(key + '|allText', 'span');
      text(allText, 'Todas as páginas (' + d.minPage + '\u2013' + d.maxPage + ')');
      place(allLabel, [all, allText]);
      kids.push(allLabel, from.w, to.w);
      range = () => all.checked ? {from: 0, to: 0} : {from: Number(from.input.value), to: Number(to.input.value)};
    }
    const ok = () => act(Object.assign({action: 'answer', dialog: d.id, result: 1, copies: Number(copies.input.value)},
                                       range ? range() : {}));
    const cancel = () => act({action: 'answer', dialog: d.id, result: 2});
    answering(w, ok, cancel);
    kids.push(dialogButtons(key, [['ok', 'OK', ok], ['cancel', 'Cancelar', cancel]]));
    place(w, kids);
    return w;
  }
  function fileDialog(d) {
    const {key, w, cap} = dialogShell(d, 'file');
    const browse = extra => act(Object.assign({action: 'browse', dialog: d.id}, extra));
    const roots = el(key + '|roots', 'select', 'roots');
    place(roots, d.roots.map(r => fresh('option', '', r)));
    roots.selectedIndex = d.root;
    roots.onchange = () => browse({root: roots.selectedIndex});
    const where = el(key + '|where', 'span', 'where');
    text(where, '/' + d.folder);
    const up = el(key + '|up', 'button', 'up');
    text(up, '\u2191');
    up.title = 'Pasta acima';
    up.disabled = d.folder === '';
    up.onclick = () => browse({folder: d.folder.split('/').slice(0, -1).join('/')});
    const bar = el(key + '|bar', 'div', 'bar');
    place(bar, [roots, up, where]);
    const name = el(key + '|name', 'input', 'name');
    name.type = 'text';
    initial(name, d.id, d.name);
    const ok = () => act({action: 'answer', dialog: d.id, result: 1, name: name.value});
    const cancel = () => act({action: 'answer', dialog: d.id, result: 2});
    const list = el(key + '|list', 'div', 'entries');
    const entries = d.folders.map(n => {
      const b = fresh('button', 'folder', '\u25b8 ' + n);
      b.dataset.folder = n;
      b.onclick = () => browse({folder: d.folder ? d.folder + '/' + n : n});
      return b;
    }).concat(d.files.map(n => {
      const b = fresh('button', 'file', n);
      b.dataset.file = n;
      b.onclick = () => { name.value = n; };
      b.ondblclick = () => { name.value = n; ok(); };
      return b;
    }));
    if (d.more) entries.push(fresh('span', 'more', '\u2026'));
    list.replaceChildren(...entries);
    const types = el(key + '|filters', 'select', 'filters');
    place(types, d.filters.map(t => fresh('option', '', t)));
    types.selectedIndex = d.filter;
    types.onchange = () => browse({filter: types.selectedIndex});
    const nameLabel = el(key + '|nameLabel', 'label', 'field');
    const nameText = el(key + '|nameText', 'span');
    text(nameText, 'Nome do arquivo');
    place(nameLabel, [nameText, name, types]);
    answering(w, ok, cancel);
    place(w, [cap, bar, list, nameLabel,
              dialogButtons(key, [['ok', d.save ? 'Salvar' : 'Abrir', ok], ['cancel', 'Cancelar', cancel]])]);
    return w;
  }
  function previewDialog(d) {
    const {key, w, cap} = dialogShell(d, 'preview');
    const frame = el(key + '|frame', 'iframe', 'document');
    frame.title = d.caption;
    const pages = el(key + '|pages', 'div', 'pages');
    const show = page => {
      const src = 'preview?dialog=' + d.id + '#page=' + page;
      if (frame.getAttribute('src') !== src) frame.setAttribute('src', src);
      frame.dataset.page = String(page);
    };
    if (d.document && !frame.getAttribute('src')) show(1);
    const count = el(key + '|count', 'span', 'count');
    text(count, d.pages + (d.pages === 1 ? ' página' : ' páginas'));
    const jumps = [];
    for (let i = 1; i <= d.pages; ++i) {
      const b = el(key + '|page' + i, 'button', 'page');
      text(b, String(i));
      b.onclick = () => show(i);
      jumps.push(b);
    }
    place(pages, [count].concat(jumps));
    const close = () => act({action: 'answer', dialog: d.id, result: 2});
    const buttons = [];
    if (d.canPrint) buttons.push(['print', 'Imprimir', () => act({action: 'print', dialog: d.id})]);
    buttons.push(['close', 'Fechar', close]);
    const printed = el(key + '|printed', 'p', 'printed');
    text(printed, d.printed.length ? 'Impresso: ' + d.printed.map(x => x || '\u2713').join(', ') : '');
    answering(w, null, close);
    place(w, [cap, pages].concat(d.document ? [frame] : []).concat([printed, dialogButtons(key, buttons)]));
    return w;
  }

  // A file offered to the person: the link downloads that one file (the cookie carries the
  // token); the dialog stays until it is closed, so the download can be taken again.
  function downloadDialog(d) {
    const {key, w, cap} = dialogShell(d, 'download');
    const p = el(key + '|text', 'p');
    text(p, 'O arquivo está pronto para ser aberto no seu computador:');
    const link = el(key + '|link', 'a', 'download');
    link.href = 'download?dialog=' + d.id;
    link.download = d.name;
    text(link, 'Baixar "' + d.name + '"');
    const close = () => act({action: 'answer', dialog: d.id, result: 1});
    answering(w, null, close);
    place(w, [cap, p, link, dialogButtons(key, [['close', 'Fechar', close]])]);
    return w;
  }

  // Keys the platform takes (function keys, Esc, Enter, Tab, shortcuts, a grid's moves); the
  // others type in the field, whose text is sent when it is left or before such a key.
  const named = {Enter: 'Enter', Escape: 'Esc', Tab: 'Tab', Delete: 'Del', Insert: 'Ins', Backspace: 'BkSp',
    PageUp: 'PgUp', PageDown: 'PgDn', Home: 'Home', End: 'End', ArrowUp: 'Up', ArrowDown: 'Down',
    ArrowLeft: 'Left', ArrowRight: 'Right', ' ': 'Space'};
  function keyName(ev) {
    let name = named[ev.key];
    if (!name && /^F([1-9]|1[0-2])$/.test(ev.key)) name = ev.key;
    if (!name && ev.key.length === 1 && /[a-z0-9]/i.test(ev.key)) name = ev.key.toUpperCase();
    if (!name) return null;
    return (ev.shiftKey ? 'Shift+' : '') + (ev.ctrlKey ? 'Ctrl+' : '') + (ev.altKey ? 'Alt+' : '') + name;
  }
  // The shortcuts of the form's menus: a clipboard key among them is the form's.
  function claimed(f) {
    const keys = new Set();
    const walk = items => (items || []).forEach(i => { if (i.shortcut) keys.add(i.shortcut); walk(i.items); });
    walk(f.menu);
    walk(f.popup);
    return keys;
  }
  // The editing keys every field has, left to the browser's own editing unless the form
  // claims the shortcut: what they paste or cut reaches the platform as keys.
  const editing = new Set(['Ctrl+A', 'Ctrl+C', 'Ctrl+V', 'Ctrl+X', 'Ctrl+Z', 'Ctrl+Y', 'Shift+Ctrl+Z',
                           'Shift+Ins', 'Ctrl+Ins', 'Shift+Del']);
  function formKey(f, ev) {
    const t = ev.target;
    const typing = t.matches('input, textarea, select');
    const k = ev.key;
    if (typing && t.matches('input, textarea')) {
      const name = keyName(ev);
      if (name && editing.has(name) && !claimed(f).has(name)) {
        if (t.onbeforeinput && /^(Shift\+)?Ctrl\+[ZY]$/.test(name)) {
          ev.preventDefault();
          undo(f, t, name === 'Ctrl+Z');
        }
        return;
      }
    }
    let platform = false;
    if (/^F([1-9]|1[0-2])$/.test(k) || k === 'Escape' || k === 'Tab' || ev.ctrlKey || ev.altKey) platform = true;
    else if (k === 'Enter') platform = t.tagName !== 'TEXTAREA';
    else if (!typing && ['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End', 'ArrowLeft', 'ArrowRight',
                         'Delete', 'Insert'].includes(k)) platform = true;
    if (!platform) return;
    const name = keyName(ev);
    if (!name) return;
    ev.preventDefault();
    ev.stopPropagation();
    if (t.matches('input, textarea')) send(f, t);
    act({action: 'key', form: f.id, key: name});
  }

  // What was typed in a field goes to the platform once.
  function send(f, input) {
    if (input.dataset.typed !== '1') return;
    input.dataset.typed = '0';
    act({action: 'text', form: f.id, control: input.dataset.control, text: input.value});
  }
  function focusing(f, c, e) {
    e.onfocus = () => {
      if (syncing) return;
      // The person came in: the caret is where they put it, not where an answer to keys typed
      // before they left would put it.
      e.dataset.answer = '0';
      if (f.focus !== c.id) act({action: 'focus', form: f.id, control: c.id});
    };
  }
  function syncFocus(s) {
    if (pending > 0) return;
    if (s.dialogs.length) {
      const b = document.querySelector('.dialog:last-of-type input, .dialog:last-of-type button');
      if (b && !document.activeElement.closest('.dialog')) b.focus();
      return;
    }
    const top = s.forms.filter(f => f.accepts).pop();
    if (!top || !top.focus) return;
    // The focused control's element is the one that carries its id (an edit's own input).
    const form = elements.get(top.id);
    const e = form && [...form.querySelectorAll('[data-id]')].find(x => x.dataset.id === top.focus);
    if (!e) return;
    const target = e.matches('input, textarea, select, button, [tabindex]') ? e
                 : e.querySelector('input, textarea, select, button, [tabindex]');
    if (target && document.activeElement !== target) {
      syncing = true;
      target.focus();
      if (target.selection) caret(target);
      syncing = false;
    }
  }

  function control(f, c, enabled, beside) {
    const key = f.id + '/' + c.id;
    if (!c.visible) {
      const e = el(key, 'span', 'hidden');
      e.hidden = true;
      return e;
    }
    const on = enabled && c.enabled !== false;
    const make = kinds[c.kind] || kinds.container;
    const e = make(f, c, key, on);
    e.dataset.id = c.id;
    e.dataset.kind = c.kind;
    if (!on) e.classList.add('disabled');
    e.title = c.hint || '';
    e.style.backgroundColor = c.color || '';
    e.style.fontWeight = c.bold ? 'bold' : '';
    e.oncontextmenu = c.popup ? ev => {
      ev.preventDefault();
      popup(f, c.id, c.popup, ev);
    } : null;
    // A search button drawn beside its edit: one box for both, the button right after the edit.
    let box = e;
    if (beside) {
      box = el(key + '|beside', 'span', 'beside');
      place(box, [e, beside]);
    }
    // A field and its label: the caption above its own box, a click on it to the box.
    if (c.label && labelledKinds.has(c.kind)) {
      const w = el(key + '|labelled', 'label', 'labelled' + (on ? '' : ' disabled'));
      const cap = el(key + '|label', 'span', 'name');
      text(cap, strip(c.label));
      place(w, [cap, box]);
      return w;
    }
    return box;
  }
  const labelledKinds = new Set(['edit', 'memo', 'combobox', 'lookup', 'listbox', 'grid', 'cxgrid']);
  // The kind of a control of the form by its id, from the state being drawn.
  function kindOf(f, id) {
    const find = list => {
      for (const k of list || []) {
        if (k.id === id) return k.kind;
        const inner = find(k.children);
        if (inner) return inner;
      }
      return null;
    };
    if (!f.kinds) f.kinds = new Map();
    if (!f.kinds.has(id)) f.kinds.set(id, find(f.children));
    return f.kinds.get(id);
  }
  // A control's children in order. An edit followed by a button without a caption (its search)
  // is drawn as one row: the edit, then the button beside it.
  function children(f, c, on) {
    const list = c.children || [], out = [];
    for (let i = 0; i < list.length; ++i) {
      const k = list[i], next = list[i + 1];
      if (next && searchBeside(k, next)) {
        out.push(control(f, k, on, control(f, next, on)));
        ++i;
      } else out.push(control(f, k, on));
    }
    return out;
  }
  const searchBeside = (edit, next) => edit.kind === 'edit' && edit.visible && next.visible &&
    (next.kind === 'button' || next.kind === 'speedbutton') && !strip(next.caption);

  function labelled(f, c, key, on, input) {
    const w = el(key, 'label', 'field');
    const cap = el(key + '|caption', 'span');
    text(cap, strip(c.caption));
    place(w, [input, cap]);
    input.disabled = !on;
    return w;
  }

  // A memo's text counts its line breaks as two characters (CR LF), the page's as one.
  const crlf = (value, at) => at + (value.slice(0, at).match(/\n/g) || []).length;
  const lf = (value, at) => { let n = 0, i = 0; for (; i < value.length && n < at; ++i) n += value[i] === '\n' ? 2 : 1; return i; };
  // What a person types or pastes into an edit or a memo goes to the platform as keys (its key
  // handlers and its MaxLength decide what the field takes); the field shows it at once and
  // then what the platform made of it. Where the caret stands is sent only when the person put
  // it there: otherwise the keys go where the platform's own caret is.
  function keyed(f, c, input) {
    const memo = input.tagName === 'TEXTAREA';
    input.onbeforeinput = ev => {
      const t = ev.inputType;
      let typed = null, key = null;
      if (t === 'insertText' || t === 'insertReplacementText' || t === 'insertCompositionText') typed = ev.data || '';
      else if (t === 'insertFromPaste' || t === 'insertFromDrop' || t === 'insertFromYank')
        typed = ev.dataTransfer ? ev.dataTransfer.getData('text/plain') : (ev.data || '');
      else if (t === 'insertLineBreak' || t === 'insertParagraph') typed = '\n';
      else if (t.startsWith('deleteContentForward') || t.startsWith('deleteWordForward')) key = 'Del';
      else if (t.startsWith('delete')) key = 'BkSp';
      else if (t === 'historyUndo' || t === 'historyRedo') { ev.preventDefault(); undo(f, input, t === 'historyUndo'); return; }
      else return;
      ev.preventDefault();
      if (typed !== null && !memo) typed = typed.replace(/\r?\n/g, ' ');
      const a = {action: 'input', form: f.id, control: c.id};
      const from = input.selectionStart, to = input.selectionEnd;
      if (input.dataset.moved === '1' || from !== to) {
        a.start = memo ? crlf(input.value, from) : from;
        a.length = (memo ? crlf(input.value, to) : to) - a.start;
      }
      if (typed !== null) a.text = typed;
      if (key) a.key = key;
      remember(input);
      // Shown at once; the platform's answer puts the field right.
      if (typed !== null) input.setRangeText(typed, from, to, 'end');
      else if (from !== to) input.setRangeText('', from, to, 'end');
      else if (key === 'BkSp' && from > 0) input.setRangeText('', from - 1, from, 'end');
      else if (key === 'Del') input.setRangeText('', from, from + 1, 'end');
      input.dataset.moved = '0';
      input.dataset.answer = '1';
      act(a);
    };
    // The caret put by the person: the mouse, the arrows, Home, End or a selection of all (the
    // page's own moves of the caret are not theirs).
    const moved = () => { input.dataset.moved = '1'; input.dataset.answer = '0'; };
    input.onmouseup = moved;
    input.onselect = null;
    input.onkeyup = ev => { if (/^(Arrow|Home|End|Page)/.test(ev.key) || (ev.ctrlKey && /^a$/i.test(ev.key))) moved(); };
  }
  function caret(input) {
    const sel = input.selection;
    if (!sel) return;
    const memo = input.tagName === 'TEXTAREA';
    const start = memo ? lf(input.value, sel[0]) : sel[0];
    const end = memo ? lf(input.value, sel[0] + sel[1]) : sel[0] + sel[1];
    input.setSelectionRange(start, end);
  }
  // The texts the field had, for Ctrl+Z and Ctrl+Y: the platform's text is put back whole.
  function remember(input) {
    const h = input.history || (input.history = {back: [], ahead: []});
    if (h.back[h.back.length - 1] !== input.value) h.back.push(input.value);
    if (h.back.length > 100) h.back.shift();
    h.ahead = [];
  }
  function undo(f, input, back) {
    const h = input.history;
    if (!h) return;
    const from = back ? h.back : h.ahead, to = back ? h.ahead : h.back;
    if (!from.length) return;
    to.push(input.value);
    input.value = from.pop();
    input.dataset.answer = '1';
    act({action: 'text', form: f.id, control: input.dataset.control, text: input.value});
  }

  function field(f, c, key, on, tag) {
    const input = el(key + '|input', tag);
    input.dataset.control = c.id;
    const focused = document.activeElement === input;
    if (!focused || input.dataset.typed !== '1') {
      if (input.value !== (c.text || '')) input.value = c.text || '';
      input.dataset.typed = '0';
    }
    // After the person's keys, the caret goes where the platform's went (and where the focus
    // arrives by Tab or Enter: an edit's text selected).
    input.selection = c.selection || null;
    if (focused && c.selection && input.dataset.answer === '1' && pending === 0) {
      caret(input);
      input.dataset.answer = '0';
    }
    if (c.editKind === 'date') input.placeholder = 'dd/mm/aaaa'; else input.removeAttribute('placeholder');
    input.readOnly = !!c.readOnly;
    input.disabled = !on;
    // The platform keeps to its MaxLength itself: its key handlers may take out what the
    // browser's limit would have counted.
    input.removeAttribute('maxlength');
    if (c.maxLength) input.dataset.maxLength = String(c.maxLength); else delete input.dataset.maxLength;
    input.oninput = () => { input.dataset.typed = '1'; };
    input.onchange = () => send(f, input);
    input.onblur = () => send(f, input);
    if (c.keys) keyed(f, c, input); else input.onbeforeinput = null;
    focusing(f, c, input);
    return input;
  }

  const kinds = {
    container(f, c, key, on) {
      const e = el(key, 'div', c.kind);
      place(e, children(f, c, on));
      return e;
    },
    groupbox(f, c, key, on) {
      const e = el(key, 'fieldset', 'groupbox');
      const legend = el(key + '|legend', 'legend');
      text(legend, strip(c.caption));
      place(e, [legend].concat(children(f, c, on)));
      return e;
    },
    label(f, c, key) {
      // A label drawn with the control it names is not drawn again in its own place.
      const e = el(key, 'span', 'label');
      e.hidden = !!c.tied && (labelledKinds.has(kindOf(f, c.for)) || kindOf(f, c.for) === 'radiogroup');
      text(e, strip(c.caption));
      return e;
    },
    bevel(f, c, key) { return el(key, 'div', 'bevel'); },
    image(f, c, key) {
      if (!c.picture || !c.picture.version) {
        const e = el(key, 'div', 'image');
        text(e, c.picture ? '[' + c.picture.width + '\u00d7' + c.picture.height + ']' : '');
        return e;
      }
      // The picture as PNG, asked again only when it changed.
      const img = el(key, 'img', 'image');
      const src = 'picture?' + new URLSearchParams({form: f.id, control: c.id, v: c.picture.version}).toString();
      if (img.getAttribute('src') !== src) img.setAttribute('src', src);
      img.width = c.picture.width;
      img.height = c.picture.height;
      img.alt = '[' + c.picture.width + '\u00d7' + c.picture.height + ']';
      return img;
    },
    // A report's page viewer: the page it shows is a picture drawn at the viewer's zoom, asked
    // again when the page, the zoom or the report changes. The page sizes the box; the viewer
    // is told that size, so that "Página Inteira" and "Largura da Página" fit what is seen.
    viewer(f, c, key) {
      const e = el(key, 'div', 'viewer');
      e.style.padding = c.deadSpace + 'px';
      let shown;
      if (c.picture) {
        shown = el(key + '|sheet', 'img', 'sheet');
        const src = 'picture?' + new URLSearchParams({form: f.id, control: c.id, v: c.picture.version}).toString();
        if (shown.getAttribute('src') !== src) shown.setAttribute('src', src);
        shown.width = c.picture.width;
        shown.height = c.picture.height;
        shown.alt = c.status;
        shown.style.background = c.pageColor || '#fff';
      } else {
        shown = el(key + '|empty', 'p', 'empty');
        text(shown, c.status);
      }
      place(e, [shown]);
      if (c.scroll && e.dataset.scrolled !== c.scroll.join(',')) {
        e.dataset.scrolled = c.scroll.join(',');
        requestAnimationFrame(() => { e.scrollLeft = c.scroll[0]; e.scrollTop = c.scroll[1]; });
      }
      requestAnimationFrame(() => {
        // The box has its scroll bars always, so its inner size does not change with the page
        // it shows: no back and forth.
        const width = e.clientWidth, height = e.clientHeight;
        const size = width + 'x' + height;
        // Told once the form takes actions again (a dialog over it is answered first).
        if (!f.accepts || !width || !height || e.dataset.sized === size) return;
        e.dataset.sized = size;
        if (width !== c.clientWidth || height !== c.clientHeight)
          act({action: 'size', form: f.id, control: c.id, width, height});
      });
      return e;
    },
    button(f, c, key, on) {
      const e = el(key, 'button', c.kind);
      // A button without a caption (a search beside its field) shows a glyph; its hint says
      // what it does.
      const caption = strip(c.caption);
      text(e, caption || '\u2026');
      e.classList.toggle('glyph', !caption);
      e.setAttribute('aria-label', caption || c.hint || c.name || '');
      e.disabled = !on;
      e.onclick = () => act({action: 'click', form: f.id, control: c.id});
      if (c.kind === 'button') focusing(f, c, e);
      else {
        // A speed button never takes the focus.
        e.tabIndex = -1;
        e.onmousedown = ev => ev.preventDefault();
        e.onfocus = null;
      }
      return e;
    },
    edit(f, c, key, on) {
      const input = field(f, c, key, on, 'input');
      input.type = 'text';
      return input;
    },
    memo(f, c, key, on) { return field(f, c, key, on, 'textarea'); },
    checkbox(f, c, key, on) {
      const input = el(key + '|input', 'input');
      input.type = 'checkbox';
      input.checked = c.state === 'checked';
      input.indeterminate = c.state === 'grayed';
      input.onclick = ev => {
        ev.preventDefault();
        act({action: 'check', form: f.id, control: c.id});
      };
      focusing(f, c, input);
      return labelled(f, c, key, on && !c.readOnly, input);
    },
    radio(f, c, key, on) {
      const input = el(key + '|input', 'input');
      input.type = 'radio';
      input.checked = !!c.checked;
      input.onclick = ev => {
        ev.preventDefault();
        act({action: 'check', form: f.id, control: c.id});
      };
      focusing(f, c, input);
      return labelled(f, c, key, on, input);
    },
    radiogroup(f, c, key, on) {
      const e = el(key, 'fieldset', 'radiogroup');
      const legend = el(key + '|legend', 'legend');
      // A group's label, where the form ties one to it, is its legend.
      text(legend, strip(c.label || c.caption));
      const items = c.items.map((item, i) => {
        const input = el(key + '|' + i + '|input', 'input');
        input.type = 'radio';
        input.checked = c.itemIndex === i;
        input.onclick = ev => {
          ev.preventDefault();
          act({action: 'item', form: f.id, control: c.id, index: i});
        };
        return labelled(f, {caption: item}, key + '|' + i, on && !c.readOnly && (!c.itemEnabled || c.itemEnabled[i]), input);
      });
      place(e, [legend].concat(items));
      return e;
    },
    combobox(f, c, key, on) {
      if (!c.list) {
        const input = field(f, c, key, on, 'input');
        const list = el(key + '|list', 'datalist');
        list.id = 'list-' + key.replace(/[^A-Za-z0-9_-]/g, '_');
        place(list, c.items.map(item => { const o = fresh('option'); o.value = item; return o; }));
        input.setAttribute('list', list.id);
        const w = el(key, 'span', 'field');
        place(w, [input, list]);
        return w;
      }
      const s = el(key, 'select', 'combobox');
      s.dataset.control = c.id;
      place(s, [fresh('option', '', '')].concat(c.items.map(item => fresh('option', '', item))));
      s.selectedIndex = c.itemIndex + 1;
      s.disabled = !on || c.readOnly;
      s.onchange = () => s.selectedIndex > 0 && act({action: 'item', form: f.id, control: c.id, index: s.selectedIndex - 1});
      focusing(f, c, s);
      return s;
    },
    lookup(f, c, key, on) {
      const s = el(key, 'select', 'lookup');
      const items = c.items.includes(c.text) ? c.items : [c.text].concat(c.items);
      place(s, items.map(item => fresh('option', '', item)));
      s.selectedIndex = items.indexOf(c.text);
      s.disabled = !on || c.readOnly;
      s.onchange = () => act({action: 'item', form: f.id, control: c.id, text: s.value});
      focusing(f, c, s);
      return s;
    },
    listbox(f, c, key, on) {
      const s = el(key, 'select', 'listbox');
      s.size = Math.max(2, Math.min(8, c.items.length));
      place(s, c.items.map(item => fresh('option', '', item)));
      s.selectedIndex = c.itemIndex;
      s.disabled = !on;
      s.onchange = () => act({action: 'item', form: f.id, control: c.id, index: s.selectedIndex});
      focusing(f, c, s);
      return s;
    },
    pagecontrol(f, c, key, on) {
      const e = el(key, 'div', 'pagecontrol');
      const tabs = el(key + '|tabs', 'div', 'tabs');
      tabs.setAttribute('role', 'tablist');
      place(tabs, c.tabs.filter(t => t.visible).map(t => {
        const b = el(key + '|tab' + t.index, 'button', t.index === c.activeTab ? 'active' : '');
        b.setAttribute('role', 'tab');
        text(b, strip(t.caption));
        b.disabled = !on || !t.enabled;
        b.tabIndex = -1;
        b.onclick = () => act({action: 'tab', form: f.id, control: c.id, tab: t.index});
        return b;
      }));
      place(e, [tabs].concat(children(f, c, on)));
      return e;
    },
    grid(f, c, key, on) {
      const e = el(key, 'div', 'grid');
      e.tabIndex = on ? 0 : -1;
      focusing(f, c, e);
      // The table and its rows are kept from one state to the next and changed in place: a
      // page of rows redrawn whole costs the browser more than the rest of the form.
      const table = el(key + '|table', 'table');
      const head = el(key + '|head', 'thead');
      const headRows = [];
      const cols = c.columns.filter(col => col.visible);
      if (c.bands) {
        const tr = fresh('tr');
        c.bands.forEach((b, i) => {
          const n = cols.filter(col => col.band === i).length;
          if (!b.visible || !n) return;
          const th = fresh('th', '', b.caption);
          th.colSpan = n;
          tr.appendChild(th);
        });
        headRows.push(tr);
      }
      const titles = fresh('tr');
      for (const col of cols) {
        const th = fresh('th', '', strip(col.caption));
        if (c.kind === 'grid') th.onclick = () => act({action: 'title', form: f.id, control: c.id, column: col.index});
        titles.appendChild(th);
      }
      headRows.push(titles);
      head.replaceChildren(...headRows);
      const body = el(key + '|body', 'tbody');
      // One handler for the body's cells: each row and cell carries its index.
      body.onclick = ev => {
        const td = ev.target.closest('td');
        if (!td || td.parentElement.parentElement !== body) return;
        const row = Number(td.parentElement.dataset.row);
        act(c.kind === 'grid' ? {action: 'cell', form: f.id, control: c.id, row, column: Number(td.dataset.col)}
                              : {action: 'row', form: f.id, control: c.id, row});
      };
      body.ondblclick = () => act({action: 'dblclick', form: f.id, control: c.id});
      const selected = new Set(c.selectedRows || []);
      place(body, c.rows.map((row, i) => {
        const tr = body.children[i] || document.createElement('tr');
        const cls = (row.index === c.focusedRow ? 'focused' : '') + (selected.has(row.index) ? ' selected' : '');
        if (tr.className !== cls) tr.className = cls;
        tr.dataset.row = String(row.index);
        place(tr, cols.map((col, j) => {
          const cell = row.cells[col.index] || {};
          const td = tr.children[j] || document.createElement('td');
          const align = col.align === 'right' ? 'right' : '';
          if (td.className !== align) td.className = align;
          td.dataset.col = String(col.index);
          if (col.checkbox) {
            const box = fresh('input');
            box.type = 'checkbox';
            box.checked = !!cell.checked;
            box.disabled = !on || !col.editable;
            box.tabIndex = -1;
            box.onclick = ev => {
              ev.preventDefault();
              ev.stopPropagation();
              act({action: 'check', form: f.id, control: c.id, row: row.index, column: col.index});
            };
            td.replaceChildren(box);
          } else if (col.link && cell.text) {
            const a = fresh('a', 'link', cell.text);
            a.href = '#';
            a.tabIndex = -1;
            a.onclick = ev => {
              ev.preventDefault();
              ev.stopPropagation();
              if (on) act({action: 'link', form: f.id, control: c.id, row: row.index, column: col.index});
            };
            td.replaceChildren(a);
          } else {
            const value = (cell.glyph ? '\u25a0 ' : '') + (cell.text || '');
            if (td.firstElementChild || td.textContent !== value) td.textContent = value;
          }
          td.style.backgroundColor = cell.bg || '';
          td.style.color = cell.fg || '';
          td.style.fontWeight = cell.bold ? 'bold' : '';
          return td;
        }));
        return tr;
      }));
      const parts = [head, body];
      if (c.footer) {
        const foot = fresh('tfoot');
        const tr = fresh('tr');
        for (const col of cols) {
          const item = c.footer.find(x => x.column === col.index);
          tr.appendChild(fresh('td', 'right', item ? item.text : ''));
        }
        foot.appendChild(tr);
        parts.push(foot);
      }
      place(table, parts);
      const pager = fresh('div', 'pager');
      const size = c.rows.length;
      const go = first => act({action: 'page', form: f.id, control: c.id, first});
      const pageRows = Math.max(1, pageRowsShown);
      const buttons = [['\u00ab', 0], ['\u25c0', Math.max(0, c.first - pageRows)],
                       ['\u25b6', Math.min(Math.max(0, c.rowCount - 1), c.first + pageRows)],
                       ['\u00bb', c.more ? -1 : Math.max(0, Math.floor((c.rowCount - 1) / pageRows) * pageRows)]];
      for (const [label, first] of buttons) {
        const b = fresh('button', '', label);
        b.tabIndex = -1;
        b.disabled = !on || c.rowCount === 0;
        b.onclick = () => go(first);
        pager.appendChild(b);
      }
      // Rows past the page are read only when asked for: their count is not known yet.
      const total = c.more ? 'mais de ' + (c.first + size) : c.rowCount;
      pager.appendChild(fresh('span', 'info', c.rowCount ? (c.first + 1) + '\u2013' + (c.first + size) + ' / ' + total : '0'));
      place(e, [table, pager]);
      return e;
    },
  };
  kinds.cxgrid = kinds.grid;
  kinds.speedbutton = kinds.button;
  kinds.panel = kinds.toolbar = kinds.tabsheet = kinds.graphic = kinds.container;

  poll();
})();
