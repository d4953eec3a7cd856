// Online tables: three players in three places at one game, through the
// game server (docs/online.md). The page opened with ?stol=CODE sits at
// that table: it joins it (or comes back to its seat with the token kept
// in the tab's session storage), shows the seats until the first player
// starts, then carries the table's messages into the game and the game's
// moves and snapshots out to the table. A page without ?stol= is a game
// of one screen, with a button that opens a table or joins one.
//
// "Telefony jako piloty" opens a table whose big screen is this page: it
// runs the game and holds no seat; the players take the seats from their
// phones (pilot.html, through the link or its QR code), and a seat no phone
// takes is the computer's or played here. ?ekran=1 marks that page.
//
// The server is the page's own host at port 2567, or ?serwer=HOST:PORT.
'use strict';
(function () {
  var params = new URLSearchParams(location.search);
  var code = (params.get('stol') || '').trim().toUpperCase();
  var bigScreen = params.get('ekran') === '1';
  var SCREEN_SEAT = 4;       // the game's seat of a big screen, which holds none
  var CHARGE_SHOWN_MS = 2000; // a phone's growing charge stays up so long
  var server = params.get('serwer') || location.hostname + ':2567';
  var TOKEN = 'obrotnik:stol:';  // + code: the seat's reconnection token
  var KINDS = ['spin', 'key', 'solve'];
  var RESEND_MS = 1000;      // a move not back from the table is sent again
  var RESENDS = 30;          // so many times, then given up

  var panel, lobby;
  var client = null, room = null;
  var seat = 0;              // this page's seat, 1..3 (0 on a big screen)
  var table = null;          // the table's last `table` message
  var isHost = false;
  var ready = false;         // the game's functions can be called
  var calls = [];            // calls into the game made before it was ready
  var lastId = [0, 0, 0, 0]; // by seat: the last move id sent or taken
  var sent = {};             // 'seat:id' of every move this page sent
  var waitingBack = [];      // moves sent and not yet come back
  var outbox = [];           // moves and snapshots to send, in the game's order
  var known = 0;             // the newest move number the game holds
  var seatsGiven = '';       // the last seats handed to the game

  // The table's state for the tests: read only.
  var view = { code: code, seat: 0, host: false, phase: '', known: 0, sent: [], got: [], state: '' };
  window.obrotnikTableView = view;

  function server_url() {
    return (location.protocol === 'https:' ? 'wss://' : 'ws://') + server;
  }

  function element(tag, text, attributes) {
    var made = document.createElement(tag);
    if (text)
      made.textContent = text;
    Object.keys(attributes || {}).forEach(function (name) { made.setAttribute(name, attributes[name]); });
    return made;
  }

  function button(text, action) {
    var made = element('button', text, { type: 'button' });
    made.addEventListener('click', function (event) {
      event.currentTarget.blur();
      action();
    });
    return made;
  }

  function say(text) {
    document.getElementById('table-note').textContent = text || '';
  }

  // The panel over the game: the table's code, link and seats, or the way
  // to one. While it is up, keys are the panel's, not the game's.
  function makePanel() {
    var style = element('style');
    style.textContent =
      '#table-panel { position: fixed; inset: 0; z-index: 3; background: rgba(0, 0, 0, 0.88);' +
      ' display: flex; align-items: center; justify-content: center; }' +
      '#table-panel[hidden] { display: none; }' +
      '#table-box { background: #123; border: 1px solid #58a; border-radius: 6px;' +
      ' padding: 12px 18px; max-width: min(560px, 94vw); box-sizing: border-box; }' +
      '#table-box h2 { margin: 0 0 8px; font-size: 20px; }' +
      '#table-box input { font: inherit; width: 6em; text-transform: uppercase; }' +
      '#table-box .row { display: flex; flex-wrap: wrap; gap: 8px; align-items: center; margin: 8px 0; }' +
      '#table-link { color: #fc6; word-break: break-all; }' +
      '#table-qr svg { width: 180px; height: 180px; background: #fff; }' +
      '#table-code-big { font-size: 40px; letter-spacing: 6px; color: #fc6; }' +
      '#table-charge { position: fixed; z-index: 2; left: 50%; top: 8px; transform: translateX(-50%);' +
      ' background: #123; border: 1px solid #fc6; border-radius: 6px; padding: 4px 12px; font-size: 20px; }' +
      '#table-charge[hidden] { display: none; }' +
      '#table-charge span { display: block; height: 8px; background: #fc6; margin-top: 4px; }' +
      '#table-note { color: #f96; min-height: 1.4em; }';
    document.head.appendChild(style);
    panel = element('div', '', { id: 'table-panel', role: 'dialog', 'aria-modal': 'true',
      'aria-labelledby': 'table-title' });
    panel.hidden = true;
    var box = element('div', '', { id: 'table-box' });
    box.appendChild(element('h2', 'Gra przez internet', { id: 'table-title' }));
    lobby = element('div');
    box.appendChild(lobby);
    box.appendChild(element('p', '', { id: 'table-note', role: 'status' }));
    panel.appendChild(box);
    document.body.appendChild(panel);
    ['keydown', 'keypress', 'keyup'].forEach(function (type) {
      window.addEventListener(type, function (event) {
        if (!panel.hidden)
          event.stopImmediatePropagation();
      }, true);
    });
  }

  // The way to a table, from a game of one screen.
  function showWayIn() {
    lobby.textContent = '';
    var row = element('div', '', { class: 'row' });
    row.appendChild(button('Nowy stół', function () { openTable(false); }));
    row.appendChild(button('Telefony jako piloty', function () { openTable(true); }));
    lobby.appendChild(row);
    row = element('div', '', { class: 'row' });
    var input = element('input', '', { id: 'table-code', type: 'text', maxlength: '5',
      autocomplete: 'off', 'aria-label': 'Kod stołu' });
    row.appendChild(element('label', 'Kod stołu:', { for: 'table-code' }));
    row.appendChild(input);
    var join = button('Dołącz', function () {
      var typed = input.value.trim().toUpperCase();
      if (typed.length === 5)
        goTo(typed);
      else
        say('Kod stołu ma 5 znaków.');
    });
    input.addEventListener('keydown', function (event) {
      if (event.key === 'Enter')
        join.click();
    });
    row.appendChild(join);
    lobby.appendChild(row);
    row = element('div', '', { class: 'row' });
    row.appendChild(button('Zamknij', function () { panel.hidden = true; }));
    lobby.appendChild(row);
    panel.hidden = false;
    input.focus();
  }

  function goTo(tableCode, asScreen) {
    var to = new URLSearchParams(location.search);
    to.set('stol', tableCode);
    if (asScreen)
      to.set('ekran', '1');
    else
      to.delete('ekran');
    location.search = to.toString();
  }

  // The link a phone opens to take a seat at this table.
  function pilotLink() {
    var to = new URLSearchParams();
    to.set('stol', code);
    if (params.get('serwer'))
      to.set('serwer', params.get('serwer'));
    return location.origin + location.pathname.replace(/[^/]*$/, '') + 'pilot.html?' + to.toString();
  }

  function tableLink() {
    var to = new URLSearchParams(location.search);
    to.set('stol', code);
    return location.origin + location.pathname + '?' + to.toString();
  }

  // A library's script, loaded once, when first needed.
  var libraries = {};
  function loadLibrary(file) {
    libraries[file] = libraries[file] || new Promise(function (resolve, reject) {
      var script = element('script', '', { src: file });
      script.onload = resolve;
      script.onerror = function () { reject(new Error('brak biblioteki ' + file)); };
      document.head.appendChild(script);
    });
    return libraries[file];
  }

  // The engine's client library, loaded only for a table.
  var clientMade = null;
  function loadClient() {
    clientMade = clientMade || loadLibrary('colyseus.js').then(function () {
      return new Colyseus.Client(server_url());
    });
    return clientMade;
  }

  // The QR code library, loaded only on a big screen.
  function loadQr() {
    return loadLibrary('qrcode.js').then(function () { return window.qrcode; });
  }

  function showQr(into, text) {
    loadQr().then(function (qrcode) {
      var made = qrcode(0, 'M');
      made.addData(text);
      made.make();
      into.innerHTML = made.createSvgTag({ cellSize: 4, margin: 4, scalable: true });
    }).catch(function () {});
  }

  function openTable(asScreen) {
    say('Zakładanie stołu…');
    loadClient().then(function (opening) {
      return opening.create('stol', asScreen ? { cover: true, screen: true } : { cover: true });
    }).then(function (opened) {
      // The page opens again at the table's link and comes back to the seat.
      sessionStorage.setItem(TOKEN + opened.roomId, opened.reconnectionToken);
      goTo(opened.roomId, asScreen);
    }).catch(function (e) {
      say('Nie udało się założyć stołu: ' + reason(e));
    });
  }

  function reason(e) {
    return (e && e.message) || String(e);
  }

  // The seats as the table has them, and the first player's controls.
  function showTable() {
    if (!table)
      return;
    var playing = table.phase === 'playing';
    panel.hidden = playing;
    document.getElementById('table-status').textContent =
      'Stół ' + table.code + (bigScreen ? ', duży ekran' : ', miejsce ' + seat + (isHost ? ' (gra tutaj)' : ''));
    if (playing)
      return;
    if (bigScreen) {
      showScreenTable();
      return;
    }
    var owner = table.owner === seat;
    lobby.textContent = '';
    var row = element('div', '', { class: 'row' });
    row.appendChild(element('span', 'Stół: ' + table.code));
    lobby.appendChild(row);
    row = element('div', '', { class: 'row' });
    row.appendChild(element('span', 'Link dla znajomych: '));
    row.appendChild(element('span', tableLink(), { id: 'table-link' }));
    lobby.appendChild(row);
    var free = 0;
    table.seats.forEach(function (place) {
      row = element('div', '', { class: 'row seat', 'data-seat': String(place.seat) });
      var what = place.kind === 'free' ? 'wolne' : place.kind === 'computer' ? 'komputer'
        : place.seat === seat ? 'ty' : place.present ? 'gracz' : 'gracz (nieobecny)';
      row.appendChild(element('span', 'Miejsce ' + place.seat + ': ' + what));
      if (place.kind === 'free')
        ++free;
      if (owner && table.phase === 'gathering' && place.kind !== 'player')
        row.appendChild(button(place.kind === 'free' ? 'Daj komputerowi' : 'Zwolnij', function () {
          room.send('computer', { seat: place.seat, on: place.kind === 'free' });
        }));
      lobby.appendChild(row);
    });
    row = element('div', '', { class: 'row' });
    if (owner) {
      var start = button(table.phase === 'over' ? 'Jeszcze raz' : 'Zacznij', function () {
        room.send('start');
      });
      start.id = 'table-start';
      start.disabled = free > 0;
      row.appendChild(start);
    }
    row.appendChild(button('Wyjdź ze stołu', leaveTable));
    lobby.appendChild(row);
    say(table.phase === 'over' ? 'Koniec gry.' + (owner ? '' : ' Nową zaczyna pierwszy gracz stołu.')
      : free > 0 ? 'Czekamy na graczy: wyślij im link lub kod.'
      : owner ? '' : 'Grę zaczyna pierwszy gracz stołu.');
  }

  // A big screen's table: the code, the phones' link and its QR code, who
  // sits where, and the seats no phone took given to the computer or to
  // the people at this screen.
  function showScreenTable() {
    lobby.textContent = '';
    var row = element('div', '', { class: 'row' });
    row.appendChild(element('span', 'Kod stołu: '));
    row.appendChild(element('span', table.code, { id: 'table-code-big' }));
    lobby.appendChild(row);
    row = element('div', '', { class: 'row' });
    var qr = element('div', '', { id: 'table-qr' });
    row.appendChild(qr);
    var link = element('div');
    link.appendChild(element('div', 'Zeskanuj kod telefonem lub otwórz link:'));
    link.appendChild(element('div', pilotLink(), { id: 'table-link' }));
    row.appendChild(link);
    lobby.appendChild(row);
    showQr(qr, pilotLink());
    var free = 0;
    table.seats.forEach(function (place) {
      row = element('div', '', { class: 'row seat', 'data-seat': String(place.seat) });
      var what = place.kind === 'free' ? 'wolne' : place.kind === 'computer' ? 'komputer'
        : place.kind === 'screen' ? 'gra na tym ekranie'
        : 'telefon' + (place.name ? ' (' + place.name + ')' : '') + (place.present ? '' : ', nieobecny');
      row.appendChild(element('span', 'Gracz ' + place.seat + ': ' + what));
      if (place.kind === 'free')
        ++free;
      if (table.phase !== 'gathering' || place.kind === 'player') {
        lobby.appendChild(row);
        return;
      }
      if (place.kind === 'free') {
        row.appendChild(button('Daj komputerowi', function () { room.send('computer', { seat: place.seat, on: true }); }));
        row.appendChild(button('Graj na ekranie', function () { room.send('screen', { seat: place.seat, on: true }); }));
      } else {
        row.appendChild(button('Zwolnij', function () { room.send('computer', { seat: place.seat, on: false }); }));
      }
      lobby.appendChild(row);
    });
    row = element('div', '', { class: 'row' });
    var start = button(table.phase === 'over' ? 'Jeszcze raz' : 'Zacznij', function () { room.send('start'); });
    start.id = 'table-start';
    start.disabled = free > 0;
    row.appendChild(start);
    row.appendChild(button('Wyjdź ze stołu', leaveTable));
    lobby.appendChild(row);
    say(table.phase === 'over' ? 'Koniec gry.' : free > 0 ? 'Czekamy na telefony graczy.' : '');
  }

  // A phone's spin charge as it grows, over the game.
  var chargeBox = null, chargeTimer = 0;
  function showCharge(data) {
    if (!chargeBox) {
      chargeBox = element('div', '', { id: 'table-charge', role: 'status' });
      document.body.appendChild(chargeBox);
    }
    chargeBox.textContent = 'Gracz ' + data.seat + ': siła ' + Math.round(data.charge / 10) + '%';
    var bar = element('span');
    bar.style.width = data.charge / 10 + '%';
    chargeBox.appendChild(bar);
    chargeBox.hidden = false;
    clearTimeout(chargeTimer);
    chargeTimer = setTimeout(function () { chargeBox.hidden = true; }, CHARGE_SHOWN_MS);
  }

  function leaveTable() {
    sessionStorage.removeItem(TOKEN + code);
    if (room)
      room.leave(true);
    var to = new URLSearchParams(location.search);
    to.delete('stol');
    location.search = to.toString();
  }

  // Calls the game, once it runs; until then the calls wait in order.
  function callGame(name, types, values) {
    calls.push([name, types, values]);
    if (!ready)
      return;
    while (calls.length) {
      var call = calls.shift();
      Module.ccall(call[0], null, call[1], call[2]);
    }
    // The game may be waiting for input: what came from the table wakes it.
    window.dispatchEvent(new Event('obrotnik-table'));
  }

  // The game's seats: this page's, whether it runs the game, the computer's.
  function giveSeats() {
    if (!table || (!seat && !bigScreen) || (!isHost && table.phase === 'gathering'))
      return;
    var computers = 0, here = 0;
    table.seats.forEach(function (place) {
      if (place.computer_plays)
        computers |= 1 << (place.seat - 1);
      if (place.kind === 'screen')
        here |= 1 << (place.seat - 1);
    });
    var gameSeat = bigScreen ? SCREEN_SEAT : seat;
    var given = gameSeat + ' ' + isHost + ' ' + computers + ' ' + here;
    if (given === seatsGiven)
      return;
    seatsGiven = given;
    callGame('obrotnik_table_seats', ['number', 'number', 'number'], [gameSeat, isHost ? 1 : 0, computers]);
    callGame('obrotnik_table_screen_seats', ['number'], [here]);
  }

  function moveValue(move) {
    return move.kind === 'spin' ? move.charge : move.kind === 'key' ? move.key : 0;
  }

  // A move from the table: one this page sent is in its game already.
  function takeMove(move) {
    var key = move.seat + ':' + move.id;
    if (chargeBox && move.kind === 'spin')
      showCharge({ seat: move.seat, charge: move.charge });
    lastId[move.seat] = Math.max(lastId[move.seat], move.id);
    if (sent[key]) {
      waitingBack = waitingBack.filter(function (waiting) { return waiting.key !== key; });
      known = Math.max(known, move.seq);
      view.known = known;
      flush();
      return;
    }
    if (move.seq <= known)
      return;
    known = move.seq;
    view.known = known;
    view.got.push(move.seq);
    callGame('obrotnik_table_move', ['number', 'number', 'number', 'number'],
      [move.seat, KINDS.indexOf(move.kind), moveValue(move), move.seq]);
  }

  function takeSnapshot(snapshot) {
    // One older than a move this page made would take the move back.
    if (waitingBack.length || snapshot.applied < known)
      return;
    known = snapshot.applied;
    view.known = known;
    view.state = snapshot.state;
    callGame('obrotnik_table_snapshot', ['string', 'number'], [snapshot.state, snapshot.applied]);
  }

  // The last snapshot and the moves after it: coming back, or taking over
  // the game. Only what the game does not hold yet goes in.
  function takeGame(snapshot, moves) {
    if (snapshot && snapshot.applied >= known && !(known > 0 && snapshot.applied === known))
      takeSnapshot(snapshot);
    moves.forEach(takeMove);
  }

  // The game's own moves and snapshots, sent in its order. A snapshot
  // waits while a move before it is not back from the table (only then is
  // its number known, and the table takes no move out of turn), and the
  // moves after it wait behind it; of snapshots waiting, the newest is sent.
  function flush() {
    while (outbox.length && room) {
      var next = outbox[0];
      if (next.type === 'snapshot') {
        if (waitingBack.length)
          return;
        var state = next.state, turn = /^turn (\d) /m.exec(state), stage = /^stage (\d+)/m.exec(state);
        var over = !!stage && Number(stage[1]) > 3;
        room.send('snapshot', { applied: Math.max(next.applied, known), turn: turn ? Number(turn[1]) + 1 : 1,
          over: over, state: state });
      } else {
        room.send('move', next.message);
        waitingBack.push({ key: next.key, message: next.message, at: Date.now(), tries: 0 });
        view.sent.push(next.key);
      }
      outbox.shift();
    }
  }

  function sendMove(moveSeat, kind, value) {
    var id = ++lastId[moveSeat];
    var message = { seat: moveSeat, id: id, kind: kind };
    if (kind === 'spin')
      message.charge = Math.max(0, Math.min(1000, value));
    else if (kind === 'key')
      message.key = value;
    var key = moveSeat + ':' + id;
    sent[key] = true;
    outbox.push({ type: 'move', key: key, message: message });
    flush();
  }

  function sendSnapshot(state, applied) {
    if (!isHost)
      return;
    var last = outbox[outbox.length - 1];
    if (last && last.type === 'snapshot')
      outbox.pop();
    view.state = state;
    outbox.push({ type: 'snapshot', state: state, applied: applied });
    flush();
  }

  setInterval(function () {
    if (!room)
      return;
    var now = Date.now();
    waitingBack = waitingBack.filter(function (waiting) {
      if (now - waiting.at < RESEND_MS)
        return true;
      if (++waiting.tries > RESENDS)
        return false;
      waiting.at = now;
      room.send('move', waiting.message);
      return true;
    });
    flush();
  }, RESEND_MS / 2);

  function takeTable(message) {
    table = message;
    message.seats.forEach(function (place) {
      lastId[place.seat] = Math.max(lastId[place.seat], place.last_move_id);
    });
    view.phase = message.phase;
    giveSeats();
    showTable();
  }

  function listen(joined) {
    room = joined;
    room.onMessage('welcome', function (message) {
      seat = message.seat;
      view.seat = seat;
      code = message.table.code;
      sessionStorage.setItem(TOKEN + code, room.reconnectionToken);
      lastId[seat] = Math.max(lastId[seat], message.last_move_id);
      takeTable(message.table);
      if (message.snapshot || message.moves.length)
        takeGame(message.snapshot, message.moves);
    });
    room.onMessage('table', takeTable);
    room.onMessage('host', function (message) {
      isHost = true;
      view.host = true;
      giveSeats();
      if (message.snapshot)
        takeGame(message.snapshot, message.moves);
      else
        callGame('obrotnik_table_snapshot', ['string', 'number'], ['', 0]);
      showTable();
    });
    room.onMessage('move', takeMove);
    room.onMessage('snapshot', takeSnapshot);
    room.onMessage('duplicate', function (message) {
      var key = message.seat + ':' + message.id;
      waitingBack = waitingBack.filter(function (waiting) { return waiting.key !== key; });
      flush();
    });
    room.onMessage('refused', function (message) {
      console.warn('obrotnik: stół nie przyjął ' + message.type + ': ' + message.reason);
    });
    room.onMessage('event', function (event) {
      if (event.kind === 'charge' && bigScreen)
        showCharge(event.data);
    });
    room.onLeave(function (closed) {
      if (closed === 1000 || closed === 4000)
        return;
      say('Połączenie ze stołem zerwane. Otwórz link stołu ponownie.');
      panel.hidden = false;
    });
  }

  // Comes back to the seat this tab held, or takes a free one.
  function joinTable() {
    var token = sessionStorage.getItem(TOKEN + code);
    loadClient().then(function (made) {
      client = made;
      return token ? client.reconnect(token) : Promise.reject(null);
    }).catch(function () {
      if (!client)
        throw new Error('brak połączenia z serwerem');
      return client.joinById(code, bigScreen ? { screen: true } : {});
    }).then(listen).catch(function (e) {
      sessionStorage.removeItem(TOKEN + code);
      showWayIn();
      say('Nie można usiąść przy stole ' + code + ': ' + reason(e));
    });
  }

  // Called by the page once its Module is made, before the game loads.
  window.obrotnikTable = {
    atTable: !!code,
    attach: function (Module) {
      makePanel();
      var bar = document.getElementById('bar');
      var open = button('Gra przez internet', showWayIn);
      open.id = 'online';
      bar.insertBefore(open, document.getElementById('own'));
      var status = element('span', '', { id: 'table-status' });
      bar.insertBefore(status, bar.firstChild.nextSibling);
      if (!code)
        return;
      open.hidden = true;
      document.getElementById('own').hidden = true;
      Module.atTable = true;
      Module.sendMove = sendMove;
      Module.sendSnapshot = sendSnapshot;
      // The big screen's message line goes to the phones too.
      var announce = Module.announce;
      Module.announce = function (text) {
        if (announce)
          announce(text);
        if (bigScreen && isHost && room)
          room.send('event', { kind: 'message', data: String(text).slice(0, 200) });
      };
      // What came before the game ran goes in once it does.
      Module.postRun = (Module.postRun || []).concat(function () {
        ready = true;
        if (calls.length)
          callGame.apply(null, calls.pop());
      });
      // A game at a table is not kept as this screen's own game: the
      // table keeps it.
      Module.preRun.push(function () {
        var folder = '/home/web_user/.local/state/obrotnik';
        if (!Module.FS.analyzePath(folder).exists)
          return;
        Module.FS.readdir(folder).forEach(function (name) {
          if (/^saved-game/.test(name))
            Module.FS.unlink(folder + '/' + name);
        });
      });
      panel.hidden = false;
      say('Łączenie ze stołem…');
      joinTable();
    },
  };
})();
