// A phone as one seat's controller at a table of one big screen: it takes a
// seat at ?stol=CODE (or comes back to the one it held, with the token kept
// in the phone's storage), shows the seat's cash, whose turn it is, the
// keys tried and the message line from the big screen's game, and sends
// the seat's moves: a spin charged by holding the button as long as the
// game's power meter charges, a letter key, the solve button. The game
// itself runs on the big screen alone.
//
// The server is the page's own host at port 2567, or ?serwer=HOST:PORT.
'use strict';
(function () {
  var params = new URLSearchParams(location.search);
  var code = (params.get('stol') || '').trim().toUpperCase();
  var server = params.get('serwer') || location.hostname + ':2567';
  var TOKEN = 'obrotnik:pilot:' + code;  // the seat's reconnection token
  // The letters of the keys in the game's order, and which are vowels.
  var LETTERS = 'AĄBCĆDEĘFGHIJKLŁMNŃOÓPRSŚTUWYZŹŻ';
  var VOWELS = 'AĄEĘIOÓUY';
  // The game's byte of each letter (a small one stands for the letter with
  // a diacritic after its base), as the saved game's puzzle line holds them.
  var BYTES = 'AaBCcDEeFGHIJKLlMNnOoPRSsTUWYZxz';
  var VOWEL_PRICE = 200;
  var SOLVE_COVERED_MOST = 5;
  // The power meter: one frame every 30 ms while held, 41 frames in all,
  // sent as thousandths of the full meter.
  var CHARGE_FRAME_MS = 30, CHARGE_FRAMES = 41, FULL_CHARGE = 1000;
  var CHARGE_EVENT_MS = 100;  // how often the big screen hears the charge grow
  var RESEND_MS = 1000, RESENDS = 30;

  var room = null, client = null, joining = false;
  var seat = 0, lastId = 0;
  var table = null, save = null, message = '';
  var waiting = [];       // moves sent and not yet back: { message, at, tries }
  var held = null;        // while the spin button is down: { since, timer, sent }
  var wasMine = false;

  // What the phone shows, for the tests: read only.
  var view = { seat: 0, cash: -1, turn: 0, keys: '', phase: '', charge: 0, solve: false, message: '' };
  window.obrotnikPilotView = view;

  var $ = function (id) { return document.getElementById(id); };

  function makeKeys() {
    LETTERS.split('').forEach(function (letter, i) {
      var key = document.createElement('button');
      key.type = 'button';
      key.textContent = letter;
      key.dataset.key = String(i + 1);
      if (VOWELS.indexOf(letter) >= 0) {
        key.className = 'vowel';
        var price = document.createElement('small');
        price.textContent = VOWEL_PRICE;
        key.appendChild(price);
        key.setAttribute('aria-label', letter + ', samogłoska za ' + VOWEL_PRICE);
      }
      key.addEventListener('click', function () { sendMove({ kind: 'key', key: i + 1 }); });
      $('keys').appendChild(key);
    });
    $('solve').addEventListener('click', function () { sendMove({ kind: 'solve' }); });
    var spin = $('spin');
    spin.addEventListener('pointerdown', holdSpin);
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
      spin.addEventListener(type, releaseSpin);
    });
    spin.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  }

  // The saved-game text's fields the phone shows.
  function readSave(state) {
    var line = function (name) {
      var found = new RegExp('^' + name + ' (.*)$', 'm').exec(state);
      return found ? found[1] : '';
    };
    var turn = line('turn').split(' ').map(Number);
    var stored = line('puzzle'), puzzle = '';
    for (var i = 0; i < stored.length; ++i)
      puzzle += String.fromCharCode((stored.charCodeAt(i) + 253) % 256);
    return {
      stage: Number(line('stage')), puzzle: puzzle, faces: line('faces'), keys: line('keys'),
      cash: line('cash').split(' ').map(Number), player: turn[0], letterPhase: turn[1],
      spinValue: turn[2], consonants: turn[3],
    };
  }

  // The solve button's rule: right after a found consonant while at most
  // SOLVE_COVERED_MOST letters are covered, or after any prize while only
  // vowels are covered.
  function solveUsable(s) {
    var hidden = 0, consonantHidden = false;
    for (var cell = 0; cell < s.faces.length; ++cell) {
      if (s.faces[cell] !== '1')
        continue;
      ++hidden;
      var key = BYTES.indexOf(s.puzzle[cell]);
      if (key >= 0 && VOWELS.indexOf(LETTERS[key]) < 0)
        consonantHidden = true;
    }
    if (s.consonants === 1 && hidden <= SOLVE_COVERED_MOST)
      return true;
    return s.letterPhase === 1 && s.spinValue > 0 && hidden > 0 && !consonantHidden;
  }

  function show() {
    var playing = !!table && table.phase === 'playing' && !!save && save.stage <= 3;
    var mine = playing && save.player === seat - 1;
    $('who').textContent = seat ? 'Gracz ' + seat : 'Pilot';
    $('cash').textContent = save && seat ? 'Kasa: ' + save.cash[seat - 1] : '';
    var turn = $('turn');
    turn.className = mine ? 'mine' : '';
    turn.textContent = !table ? 'Łączenie ze stołem…'
      : table.phase === 'gathering' ? 'Czekamy na start gry'
      : table.phase === 'over' || (save && save.stage > 3) ? 'Koniec gry'
      : !save ? 'Rozdanie…'
      : mine ? 'Twoja kolej' : 'Kolej gracza ' + (save.player + 1);
    $('message').textContent = message;
    $('spin').disabled = !mine;
    var solve = mine && solveUsable(save);
    $('solve').disabled = !mine;
    $('solve').className = solve ? 'lit' : '';
    Array.prototype.forEach.call($('keys').children, function (key, i) {
      var tried = !!save && save.keys[i] === '1';
      key.classList.toggle('tried', tried);
      key.disabled = !mine || tried;
    });
    if (mine && !wasMine && navigator.vibrate)
      navigator.vibrate(200);
    wasMine = mine;
    view.seat = seat;
    view.cash = save && seat ? save.cash[seat - 1] : -1;
    view.turn = save ? save.player + 1 : 0;
    view.keys = save ? save.keys : '';
    view.phase = table ? table.phase : '';
    view.solve = solve;
    view.message = message;
  }

  // The charge of a hold of `ms` milliseconds, in thousandths.
  function chargeOf(ms) {
    var frames = Math.min(CHARGE_FRAMES, Math.floor(ms / CHARGE_FRAME_MS));
    return Math.round(frames * FULL_CHARGE / CHARGE_FRAMES);
  }

  function showCharge(charge) {
    view.charge = charge;
    $('meter').style.width = charge / 10 + '%';
  }

  function holdSpin(event) {
    if ($('spin').disabled || held)
      return;
    event.preventDefault();
    $('spin').setPointerCapture(event.pointerId);
    held = { since: Date.now(), sent: -1 };
    held.timer = setInterval(function () {
      var charge = chargeOf(Date.now() - held.since);
      showCharge(charge);
      if (charge !== held.sent && room) {
        held.sent = charge;
        room.send('event', { kind: 'charge', data: charge });
      }
    }, CHARGE_EVENT_MS);
    showCharge(0);
  }

  function releaseSpin() {
    if (!held)
      return;
    clearInterval(held.timer);
    var charge = chargeOf(Date.now() - held.since);
    held = null;
    showCharge(charge);
    sendMove({ kind: 'spin', charge: charge });
  }

  // A move of this seat, with its next id, sent again every second until
  // the table sends it back.
  function sendMove(fields) {
    if (!room || !seat)
      return;
    var move = { seat: seat, id: ++lastId };
    Object.keys(fields).forEach(function (name) { move[name] = fields[name]; });
    room.send('move', move);
    waiting.push({ message: move, at: Date.now(), tries: 0 });
  }

  function cameBack(id) {
    waiting = waiting.filter(function (w) { return w.message.id !== id; });
  }

  setInterval(function () {
    var now = Date.now();
    waiting = waiting.filter(function (w) {
      if (now - w.at < RESEND_MS)
        return true;
      if (!room || ++w.tries > RESENDS)
        return !room;
      w.at = now;
      room.send('move', w.message);
      return true;
    });
  }, RESEND_MS / 2);

  function takeSnapshot(snapshot) {
    if (snapshot)
      save = readSave(snapshot.state);
    show();
  }

  function listen(joined) {
    room = joined;
    room.onMessage('welcome', function (welcome) {
      localStorage.setItem(TOKEN, room.reconnectionToken);
      seat = welcome.seat;
      lastId = Math.max(lastId, welcome.last_move_id);
      table = welcome.table;
      takeSnapshot(welcome.snapshot);
    });
    room.onMessage('table', function (message) {
      table = message;
      show();
    });
    room.onMessage('snapshot', takeSnapshot);
    room.onMessage('move', function (move) {
      if (move.seat === seat)
        cameBack(move.id);
      if (move.kind === 'spin')
        showCharge(move.seat === seat ? move.charge : 0);
    });
    room.onMessage('duplicate', function (duplicate) { cameBack(duplicate.id); });
    room.onMessage('event', function (event) {
      if (event.kind === 'message' && typeof event.data === 'string') {
        message = event.data;
        show();
      }
    });
    room.onMessage('refused', function (refused) {
      $('note').textContent = refused.reason;
      setTimeout(function () { $('note').textContent = ''; }, 3000);
    });
    room.onLeave(function () {
      room = null;
      $('turn').textContent = 'Połączenie zerwane: łączę ponownie…';
      setTimeout(function () { join(0); }, 2000);
    });
  }

  // Comes back to the seat this phone held, or takes a free one. A reload
  // can be quicker than the table hearing that the old page went: the way
  // back is tried RETURNS times, a second apart, before a new seat.
  var RETURNS = 3;
  function join(tries) {
    if (room || joining)
      return;
    joining = true;
    tries = tries || 0;
    var token = localStorage.getItem(TOKEN);
    client = client || new Colyseus.Client((location.protocol === 'https:' ? 'wss://' : 'ws://') + server);
    (token ? client.reconnect(token) : Promise.reject(null)).catch(function () {
      if (token && tries + 1 < RETURNS)
        throw { again: true };
      return client.joinById(code, { pilot: true });
    }).then(function (joined) {
      joining = false;
      listen(joined);
    }).catch(function (e) {
      joining = false;
      if (e && e.again) {
        setTimeout(function () { join(tries + 1); }, 1000);
        return;
      }
      localStorage.removeItem(TOKEN);
      $('turn').textContent = 'Nie można usiąść przy stole ' + code;
      $('note').textContent = (e && e.message) || String(e);
    });
  }

  makeKeys();
  show();
  if (!code)
    $('turn').textContent = 'Otwórz link stołu z dużego ekranu.';
  else
    join(0);
  // A phone woken from sleep finds its seat again at once.
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden && code && !room)
      join(0);
  });
})();
