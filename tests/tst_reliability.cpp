// Long and random play: the rules of the game hold after every event of a
// million, an hour of play does not grow the memory, and a ball thrown far
// out of the field comes back.

#include "game.h"

#include "runtime/integer.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeySequence>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#    define SKYVOLO_ADDRESS_SANITIZER 1
// The heap in use, from the address sanitizer's allocator.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace Qt::StringLiterals;
using runtime::Integer;

namespace {

// Random play: one million events in all, spread over several seeds.
// SKYVOLO_RANDOM_EVENTS_PER_SEED in the environment asks for another count.
constexpr int RandomSeeds = 10;
constexpr int DefaultEventsPerSeed = 100'000;

int eventsPerSeed()
{
    bool set = false;
    const int count = qEnvironmentVariableIntValue("SKYVOLO_RANDOM_EVENTS_PER_SEED", &set);
    return set && count > 0 ? count : DefaultEventsPerSeed;
}

// Paints happen only when events are processed; the game's repaints
// gather in between. Before each look at the window the last few events are
// painted one by one, as the player's screen shows them.
constexpr int EventsBetweenLooks = 4096;
constexpr int EventsPaintedOneByOne = 32;

constexpr qsizetype OneMegabyte = 1024 * 1024;

// The menu commands that random play chooses: every leaf but Exit.
struct MenuCommand
{
    runtime::MenuItem Form1::*item;
    enum Kind { NewGame, Help, Walls, Background, Ball } kind;
};

const MenuCommand MenuCommands[] = {
    { &Form1::mnuFileNew, MenuCommand::NewGame },
    { &Form1::mnuHelpControls, MenuCommand::Help },
    { &Form1::mnuHelpAbout, MenuCommand::Help },
    { &Form1::mnuOptionsWallsNormal, MenuCommand::Walls },
    { &Form1::mnuOptionsWallsSpring, MenuCommand::Walls },
    { &Form1::mnuOptionsBackroundGfx, MenuCommand::Background },
    { &Form1::mnuOptionsBackroundFlare, MenuCommand::Background },
    { &Form1::mnuOptionsBackroundSun, MenuCommand::Background },
    { &Form1::mnuOptionsBackroundBlack, MenuCommand::Background },
    { &Form1::mnuOptionsBallWhite, MenuCommand::Ball },
    { &Form1::mnuOptionsBallBlack, MenuCommand::Ball },
};
constexpr int NewGameCommand = 0;

// One thing the player does, recorded so that it can be played again.
struct Event
{
    enum Kind { Tick, Press, Key, ClickGo, Menu } kind = Tick;
    int ticks = 1;
    double x = 0;
    double y = 0;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::Key key = Qt::Key_unknown;
    QString text;
    Qt::KeyboardModifiers modifiers;
    int command = 0;

    bool isPress() const { return kind == Press || kind == ClickGo; }
};

QString modifierText(Qt::KeyboardModifiers modifiers)
{
    QString text;
    if (modifiers & Qt::ShiftModifier)
        text += u" +Shift"_s;
    if (modifiers & Qt::ControlModifier)
        text += u" +Ctrl"_s;
    return text;
}

QString describe(const Event &event)
{
    switch (event.kind) {
    case Event::Tick:
        return event.ticks == 1 ? u"tick"_s : u"tick(%1)"_s.arg(event.ticks);
    case Event::Press: {
        const char *button = event.button == Qt::LeftButton ? "left"
            : event.button == Qt::RightButton              ? "right"
                                                           : "middle";
        return u"press %1 at (%2, %3)%4"_s.arg(QLatin1StringView(button))
            .arg(event.x, 0, 'f', 3)
            .arg(event.y, 0, 'f', 3)
            .arg(modifierText(event.modifiers));
    }
    case Event::Key: {
        QString text;
        for (const QChar c : event.text)
            text += c.isPrint() ? QString(c) : u"\\x%1"_s.arg(int(c.unicode()), 2, 16, QChar(u'0'));
        return u"key %1 \"%2\"%3"_s.arg(QKeySequence(event.key).toString(), text,
                                        modifierText(event.modifiers));
    }
    case Event::ClickGo:
        return u"click GO!"_s;
    case Event::Menu: {
        static const char *const names[] = { "New Game", "Controls", "About", "Normal", "Springy", "Purple Graphic",
                                             "Solar Flare", "Sunrise", "Pure Black", "White", "Black" };
        return u"menu %1"_s.arg(QLatin1StringView(names[event.command]));
    }
    }
    return {};
}

void perform(Game &game, const Event &event)
{
    switch (event.kind) {
    case Event::Tick:
        game.tick(event.ticks);
        break;
    case Event::Press:
        game.press(event.x, event.y, event.button, event.modifiers);
        break;
    case Event::Key:
        game.type(event.key, event.text, event.modifiers);
        break;
    case Event::ClickGo:
        game.clickGo();
        break;
    case Event::Menu:
        (game.form.*MenuCommands[event.command].item).action()->trigger();
        break;
    }
}

bool isWhole(float value)
{
    return std::isfinite(value) && std::trunc(value) == value;
}

bool inRange(int counter)
{
    return counter >= Integer::Min && counter <= Integer::Max;
}

// The first rule that the game breaks after `event`, or an empty text.
QString brokenRule(const Form1 &form, const QList<MenuEntry> &menu, const Event &event, const GameState &before,
                   const GameState &after, bool gameOver)
{
    if (after.play == PlayState::Neither)
        return u"GO! is visible exactly when the three timers are off"_s;

    if (after.options.normal == after.options.springy)
        return u"exactly one of Normal and Springy carries the mark"_s;
    const QAction *wall = (after.options.springy ? form.mnuOptionsWallsSpring : form.mnuOptionsWallsNormal).action();
    for (const MenuEntry &entry : menu) {
        if (entry.action->isChecked() != (entry.action == wall))
            return u"the menu shows one mark, on the wall kind; not so at %1"_s.arg(entry.path);
    }

    for (const int counter : { after.velocityY, after.velocityX, after.score, after.lives })
        if (!inRange(counter))
            return u"every counter stays in the 16-bit range"_s;

    const bool playing = after.play == PlayState::Playing;
    const bool wasPlaying = before.play == PlayState::Playing;
    if (after.lives < 0 || after.lives > 10)
        return u"Lives lies between 0 and 10"_s;
    if (playing && after.lives < 1)
        return u"Lives is at least 1 while the game plays"_s;

    const bool newGame = gameOver || (event.kind == Event::Menu && event.command == NewGameCommand);
    if (after.score != before.score) {
        const bool scored = event.isPress() && wasPlaying
            && (after.score == std::min(before.score + 1, Integer::Max)
                || after.score == std::min(before.score + 2, Integer::Max));
        if (!scored && !(newGame && after.score == 0))
            return u"Score rises by a point or two on a press, or falls to 0 in a new game"_s;
    }
    if (after.lives != before.lives) {
        const bool lost = event.kind == Event::Tick && after.lives < before.lives;
        if (!lost && !(newGame && after.lives == 10))
            return u"Lives falls only on ticks, or is 10 in a new game"_s;
    }
    if (gameOver && (playing || after.score != 0 || after.lives != 10))
        return u"the game-over box is followed by a new game"_s;
    const bool moved = after.ball.left != before.ball.left || after.ball.top != before.ball.top;
    if (!wasPlaying && !newGame
        && (after.velocityY != before.velocityY || after.velocityX != before.velocityX || moved))
        return u"while the game waits only a new game changes the speeds or moves the ball"_s;
    if (moved && event.kind != Event::Tick
        && !(newGame && after.ball.left == StartLeft && after.ball.top == StartTop))
        return u"the ball moves only on ticks, or back to its start in a new game"_s;

    if (after.scoreCaption != QString::number(after.score))
        return u"lblScore1 shows Score"_s;
    if (after.livesCaption != QString::number(after.lives))
        return u"lblLives1 shows Lives"_s;

    if (after.ball.width != BallWidth || after.ball.height != BallHeight)
        return u"the ball's box stays 975 by 855"_s;
    if (!isWhole(after.ball.left) || !isWhole(after.ball.top))
        return u"the ball's Left and Top stay finite whole twips"_s;

    const MenuCommand *command = event.kind == Event::Menu ? &MenuCommands[event.command] : nullptr;
    const Options &options = after.options;
    if (options.background != before.options.background) {
        if (!command || command->kind != MenuCommand::Background)
            return u"only a background item changes the picture"_s;
    }
    if (command && command->kind == MenuCommand::Background) {
        const Background shown = command->item == &Form1::mnuOptionsBackroundGfx ? Background::PurpleGraphic
            : command->item == &Form1::mnuOptionsBackroundFlare                  ? Background::SolarFlare
            : command->item == &Form1::mnuOptionsBackroundSun                    ? Background::Sunrise
                                                                                 : Background::PureBlack;
        if (options.background != shown)
            return u"a background item shows its picture"_s;
    }
    if (options.fill != before.options.fill || options.border != before.options.border) {
        if (!command || command->kind != MenuCommand::Ball)
            return u"only a ball item changes the ball's colours"_s;
    }
    if (command && command->kind == MenuCommand::Ball) {
        const bool white = command->item == &Form1::mnuOptionsBallWhite;
        if (options.fill != (white ? runtime::White : runtime::Black)
            || options.border != (white ? runtime::Black : runtime::White))
            return u"a ball item sets the fill and the other colour round it"_s;
    }
    return {};
}

// A fresh game that plays events one at a time and checks the rules after
// each of them.
class Match
{
public:
    Match()
        : m_menu(menuEntries(game.form))
        , m_before(game.state())
    {
        game.whileBoxIsOpen = [this](const runtime::MessageBoxRequest &box) { boxOpened(box); };
    }

    // Plays one event; returns the first rule that it broke, or an empty text.
    QString play(const Event &event)
    {
        m_event = &event;
        m_boxFault.clear();
        m_gameOver = false;
        game.boxes.clear();

        perform(game, event);
        const GameState after = game.state();
        QString rule = m_boxFault;
        if (rule.isEmpty() && event.kind == Event::Menu && MenuCommands[event.command].kind == MenuCommand::Help
            && game.boxes.size() != 1)
            rule = u"a Help item shows one box"_s;
        if (rule.isEmpty())
            rule = brokenRule(game.form, m_menu, event, m_before, after, m_gameOver);
        // The window paints what gathered meanwhile, and shows what the game holds.
        const int phase = ++m_played % EventsBetweenLooks;
        if (phase > EventsBetweenLooks - EventsPaintedOneByOne) {
            QCoreApplication::processEvents();
        } else if (phase == 0 && rule.isEmpty()) {
            const QRect stale = game.stalePixels();
            if (!stale.isNull())
                rule = u"the window shows what the game holds; not so at %1,%2 %3x%4"_s.arg(stale.x())
                           .arg(stale.y())
                           .arg(stale.width())
                           .arg(stale.height());
        }
        m_before = after;
        return rule;
    }

    Game game;

private:
    void boxOpened(const runtime::MessageBoxRequest &box)
    {
        if (box.title == u":("_s) {
            m_gameOver = true;
            if (m_event->kind != Event::Tick || int(game.form.Lives) != 0 || game.form.lblLives1.caption() != u"0"_s)
                m_boxFault = u"the game-over box opens on the tick that takes the last life"_s;
        } else if (m_event->kind != Event::Menu || MenuCommands[m_event->command].kind != MenuCommand::Help) {
            m_boxFault = u"only the Help items show their boxes"_s;
        }
        if (game.boxes.size() > 1)
            m_boxFault = u"one event opens one box at most"_s;
    }

    const QList<MenuEntry> m_menu;
    GameState m_before;
    const Event *m_event = nullptr;
    QString m_boxFault;
    bool m_gameOver = false;
    qint64 m_played = 0;
};

// The player's random hand: ticks, presses of any button anywhere (half of
// them on or near the ball), keys with and without Shift, Ctrl and Caps Lock,
// GO! and the menu.
class RandomHand
{
public:
    explicit RandomHand(quint32 seed)
        : m_random(seed)
    {
    }

    Event next(const Form1 &form)
    {
        Event event;
        const int roll = below(100);
        if (roll < 60) {
            event.kind = Event::Tick;
            event.ticks = below(16) == 0 ? 2 + below(63) : 1;
        } else if (roll < 78) {
            pressSomewhere(event, form);
        } else if (roll < 94) {
            pressSomeKey(event);
        } else if (roll < 96) {
            event.kind = Event::ClickGo;
        } else {
            event.kind = Event::Menu;
            // New Game seldom, so that games run long enough to be lost.
            event.command = below(40) == 0 ? NewGameCommand : 1 + below(std::size(MenuCommands) - 1);
        }
        return event;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    double between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_random); }

    Qt::KeyboardModifiers someModifiers()
    {
        Qt::KeyboardModifiers modifiers;
        if (below(4) == 0)
            modifiers |= Qt::ShiftModifier;
        if (below(5) == 0)
            modifiers |= Qt::ControlModifier;
        return modifiers;
    }

    void pressSomewhere(Event &event, const Form1 &form)
    {
        static const Qt::MouseButton buttons[] = { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton };
        event.kind = Event::Press;
        event.button = buttons[below(3)];
        event.modifiers = someModifiers();
        if (below(2) == 0) {
            event.x = between(0, ClientWidth);
            event.y = between(0, ClientHeight);
            return;
        }
        // On or near the ball's box, now and then right on a zone's edge.
        const runtime::Box &ball = form.shpBall.box();
        static const double edgesX[] = { 0, 200, 400, 575, 775, 975 };
        static const double edgesY[] = { 0, 855 };
        event.x = below(4) == 0 ? ball.left + edgesX[below(6)] : ball.left + between(-300, ball.width + 300);
        event.y = below(4) == 0 ? ball.top + edgesY[below(2)] : ball.top + between(-300, ball.height + 300);
        event.x = std::clamp(event.x, 0.0, ClientWidth - 0.01);
        event.y = std::clamp(event.y, 0.0, ClientHeight - 0.01);
    }

    void pressSomeKey(Event &event)
    {
        static const Qt::Key gameKeys[] = { Qt::Key_Space, Qt::Key_P, Qt::Key_W, Qt::Key_W, Qt::Key_S, Qt::Key_S,
                                            Qt::Key_A, Qt::Key_A, Qt::Key_D, Qt::Key_D };
        static const Qt::Key otherKeys[] = { Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                             Qt::Key_Return, Qt::Key_Escape, Qt::Key_0, Qt::Key_5,
                                             Qt::Key_9, Qt::Key_F1, Qt::Key_Q, Qt::Key_E,
                                             Qt::Key_X, Qt::Key_Z, Qt::Key_CapsLock, Qt::Key_Tab };
        event.kind = Event::Key;
        event.key = below(5) < 3 ? gameKeys[below(std::size(gameKeys))] : otherKeys[below(std::size(otherKeys))];

        const bool capsLock = below(6) == 0;
        event.modifiers = someModifiers();
        const bool shift = event.modifiers & Qt::ShiftModifier;
        if (event.key == Qt::Key_Space) {
            event.text = u" "_s;
        } else if (event.key >= Qt::Key_A && event.key <= Qt::Key_Z) {
            const QChar upper(char16_t(event.key));
            if (event.modifiers & Qt::ControlModifier)
                event.text = QChar(char16_t(upper.unicode() - '@'));
            else
                event.text = shift != capsLock ? upper : upper.toLower();
        } else if (event.key >= Qt::Key_0 && event.key <= Qt::Key_9) {
            event.text = QChar(char16_t(event.key));
        } else if (event.key == Qt::Key_Return) {
            event.text = u"\r"_s;
        } else if (event.key == Qt::Key_Escape) {
            event.text = u"\x1b"_s;
        } else if (event.key == Qt::Key_Tab) {
            event.text = u"\t"_s;
        }
    }

    std::mt19937 m_random;
};

struct Fault
{
    qsizetype event; // the index of the event after which the rule fails
    QString rule;
    QString state; // the game as that event left it
};

// Plays the first `count` events on a fresh game and checks the rules.
std::optional<Fault> firstFault(const std::vector<Event> &events, qsizetype count)
{
    Match match;
    for (qsizetype i = 0; i < count; ++i) {
        const QString rule = match.play(events[i]);
        if (!rule.isEmpty())
            return Fault { i, rule, describe(match.game.state()) };
    }
    return std::nullopt;
}

// The shortest prefix of `events` that breaks a rule in a fresh game, as a
// readable list; runs of the same event are written once with their count.
QString shortestFailingPrefix(quint32 seed, const std::vector<Event> &events)
{
    qsizetype shortFails = qsizetype(events.size()); // known to fail
    qsizetype longestPasses = 0;
    while (shortFails - longestPasses > 1) {
        const qsizetype middle = (shortFails + longestPasses) / 2;
        if (firstFault(events, middle))
            shortFails = middle;
        else
            longestPasses = middle;
    }
    const auto fault = firstFault(events, shortFails);
    if (!fault)
        return u"seed %1: the failure does not come back when the events are played again"_s.arg(seed);

    QStringList lines;
    QString last;
    int repeats = 0;
    const auto flush = [&] {
        if (repeats > 0)
            lines << (repeats == 1 ? last : u"%1  (x%2)"_s.arg(last).arg(repeats));
    };
    for (qsizetype i = 0; i < shortFails; ++i) {
        const QString line = describe(events[i]);
        if (line == last) {
            ++repeats;
            continue;
        }
        flush();
        last = line;
        repeats = 1;
    }
    flush();

    constexpr qsizetype Shown = 200;
    QString report = u"seed %1: after %2 events the rule \"%3\" fails, with %4; the events:\n"_s.arg(seed)
                         .arg(shortFails)
                         .arg(fault->rule, fault->state);
    if (lines.size() > Shown) {
        report += u"  ... %1 earlier lines\n"_s.arg(lines.size() - Shown);
        lines = lines.mid(lines.size() - Shown);
    }
    for (const QString &line : std::as_const(lines))
        report += u"  "_s + line + u'\n';
    return report;
}

// The memory that matters for growth: the resident memory of the process.
// The address sanitizer keeps freed memory back for a while, so there the
// heap that is still in use counts instead.
qsizetype memoryInUse()
{
#ifdef SKYVOLO_ADDRESS_SANITIZER
    return qsizetype(__sanitizer_get_current_allocated_bytes());
#else
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
#endif
}

// Presses a key again and again, as if held down, until a speed reaches the
// end of its range.
bool holdKeyUntil(Game &game, Qt::Key key, const Integer &speed, int end)
{
    for (int presses = 0; speed != end; ++presses) {
        if (presses == 2000)
            return false;
        game.key(key);
    }
    return true;
}

// Pixels of the client area that are not dark, within a box in twips.
qsizetype lightPixelsIn(const QImage &shown, const QRectF &twips)
{
    return countPixels(shown, pixelsOf(shown, twips), brighterThan(100));
}

// The field below the labels, between the walls and above the floor, with a
// margin off the lines.
const QRectF OpenField(LeftWall + 60, 2000, RightWall - LeftWall - 120, FloorLine - 60 - 2000);

} // namespace

class ReliabilityTest : public QObject
{
    Q_OBJECT

private slots:
    void randomPlayKeepsTheRules_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed = 1; seed <= RandomSeeds; ++seed)
            QTest::addRow("seed %u", seed) << seed;
    }

    void randomPlayKeepsTheRules()
    {
        QFETCH(quint32, seed);
        RandomHand hand(seed);
        const int count = eventsPerSeed();
        std::vector<Event> events;
        events.reserve(count);
        Match match;
        for (int i = 0; i < count; ++i) {
            events.push_back(hand.next(match.game.form));
            if (!match.play(events.back()).isEmpty())
                QFAIL(qPrintable(shortestFailingPrefix(seed, events)));
        }
    }

    // An hour of play (64 ticks a second) by a player who hits the ball
    // whenever it falls low and now and then presses a key or picks an option.
    void anHourOfPlayDoesNotGrowTheMemory()
    {
        constexpr int Hour = 3600 * runtime::Clock::TicksPerSecond;
        constexpr int WarmUp = Hour / 10;
        static runtime::MenuItem Form1::*const options[] = {
            &Form1::mnuOptionsWallsNormal,    &Form1::mnuOptionsWallsSpring,   &Form1::mnuOptionsBackroundGfx,
            &Form1::mnuOptionsBackroundFlare, &Form1::mnuOptionsBackroundSun,  &Form1::mnuOptionsBackroundBlack,
            &Form1::mnuOptionsBallBlack,      &Form1::mnuOptionsBallWhite,
        };
        static const Qt::Key keys[] = { Qt::Key_W, Qt::Key_S, Qt::Key_A, Qt::Key_D, Qt::Key_P, Qt::Key_Up, Qt::Key_5 };
        Game game;
        std::mt19937 random(2024);
        const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };

        // Each picture is decoded once, the first time it shows: show them
        // all before the warm-up ends.
        for (const auto option : options) {
            (game.form.*option).action()->trigger();
            QCoreApplication::processEvents();
        }

        qsizetype afterWarmUp = 0;
        int hits = 0;
        for (int tick = 0; tick < Hour; ++tick) {
            if (game.waiting())
                game.key(Qt::Key_Space);
            const runtime::Box &ball = game.form.shpBall.box();
            if (ball.top > 6000 && game.form.VelocityY > 0) {
                game.press(std::clamp(ball.left + below(976), 0.0f, float(ClientWidth) - 1), ball.top + below(856));
                ++hits;
            }
            if (below(200) == 0)
                game.key(keys[below(std::size(keys))]);
            if (below(5000) == 0)
                (game.form.*options[below(std::size(options))]).action()->trigger();
            game.tick();
            if (tick % runtime::Clock::TicksPerSecond == 0)
                QCoreApplication::processEvents();
            if (tick == WarmUp)
                afterWarmUp = memoryInUse();
        }
        QCoreApplication::processEvents();
        const qsizetype atEnd = memoryInUse();

        QVERIFY(hits > 1000);
        QVERIFY(afterWarmUp > 0);
        QVERIFY2(atEnd - afterWarmUp < 2 * OneMegabyte,
                 qPrintable(u"memory grew by %1 bytes"_s.arg(atEnd - afterWarmUp)));
    }

    void ballFlownFarSidewaysComesBack_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<bool>("springy");
        QTest::newRow("D, normal walls") << Qt::Key_D << false;
        QTest::newRow("D, springy walls") << Qt::Key_D << true;
        QTest::newRow("A, normal walls") << Qt::Key_A << false;
        QTest::newRow("A, springy walls") << Qt::Key_A << true;
    }

    // A key held down for thousands of presses drives the ball millions of
    // twips beyond a wall; it moves by whole twips and the walls bring it back.
    void ballFlownFarSidewaysComesBack()
    {
        QFETCH(Qt::Key, key);
        QFETCH(bool, springy);
        const int away = key == Qt::Key_D ? 1 : -1;
        Game game;
        Form1 &form = game.form;
        if (springy)
            form.mnuOptionsWallsSpring.action()->trigger();
        form.mnuOptionsBackroundBlack.action()->trigger();
        game.key(Qt::Key_Space);

        // W keeps the ball in the air, so that no life is lost meanwhile.
        const auto keepAloft = [&] {
            if (form.shpBall.top() > 3500 && form.VelocityY >= 0)
                game.key(Qt::Key_W);
        };
        const auto checkTick = [&] {
            const float before = form.shpBall.left();
            keepAloft();
            game.tick();
            const float after = form.shpBall.left();
            QVERIFY2(isWhole(after), qPrintable(QString::number(after, 'f')));
            QVERIFY2(std::abs(double(after) - before) <= -double(Integer::Min),
                     qPrintable(u"%1 -> %2"_s.arg(before, 0, 'f', 0).arg(after, 0, 'f', 0)));
            QVERIFY(isWhole(form.shpBall.top()));
            QVERIFY(game.playing());
        };

        // Out: the key between ticks until the sideways speed is at its end.
        const int fullSpeed = away > 0 ? Integer::Max : Integer::Min;
        int ticks = 0;
        while (std::abs(form.shpBall.left()) < 2'000'000) {
            QVERIFY(holdKeyUntil(game, key, form.VelocityX, fullSpeed));
            checkTick();
            if (QTest::currentTestFailed())
                return;
            QVERIFY(++ticks < 1000);
        }

        // Far away: no ball on the field, and repainting its box is harmless.
        QCOMPARE(lightPixelsIn(game.shown(), OpenField), 0);

        // Back: the walls turn it round, the springy ones after a flight
        // further out.
        const auto onFieldSide = [&] {
            return away > 0 ? form.shpBall.left() + BallWidth <= RightWall : form.shpBall.left() >= LeftWall;
        };
        float farthest = form.shpBall.left();
        for (ticks = 0; !onFieldSide(); ++ticks) {
            checkTick();
            if (QTest::currentTestFailed())
                return;
            farthest = away > 0 ? std::max(farthest, form.shpBall.left()) : std::min(farthest, form.shpBall.left());
            QVERIFY2(ticks < 40'000, qPrintable(QString::number(form.shpBall.left(), 'f')));
            if (ticks % 1000 == 0)
                QCoreApplication::processEvents();
        }
        QVERIFY(std::abs(farthest) >= 2'000'000);

        // A springy wall throws it on past the other wall: normal walls
        // bring it to rest on the field.
        form.mnuOptionsWallsNormal.action()->trigger();
        for (ticks = 0; form.shpBall.left() < LeftWall || form.shpBall.left() + BallWidth > RightWall; ++ticks) {
            checkTick();
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(ticks < 5000, qPrintable(QString::number(form.shpBall.left(), 'f')));
        }
        QCOMPARE(int(form.Lives), 10);
        const runtime::Box &ball = form.shpBall.box();
        QVERIFY(lightPixelsIn(game.shown(), QRectF(ball.left, ball.top, ball.width, ball.height)) > 500);
    }

    // W held down throws the ball millions of twips above the window;
    // gravity brings it back to the floor.
    void ballThrownFarUpFallsBack()
    {
        Game game;
        Form1 &form = game.form;
        form.mnuOptionsBackroundBlack.action()->trigger();
        game.key(Qt::Key_Space);
        QVERIFY(holdKeyUntil(game, Qt::Key_W, form.VelocityY, Integer::Min));

        float highest = form.shpBall.top();
        bool grabbed = false;
        int ticks = 0;
        while (int(form.Lives) == 10) {
            const float before = form.shpBall.top();
            game.tick();
            const float top = form.shpBall.top();
            QVERIFY2(isWhole(top), qPrintable(QString::number(top, 'f')));
            QVERIFY(std::abs(double(top) - before) <= -double(Integer::Min));
            QVERIFY(isWhole(form.shpBall.left()));
            highest = std::min(highest, top);
            if (!grabbed && top < -1'000'000) {
                QCOMPARE(lightPixelsIn(game.shown(), OpenField), 0);
                grabbed = true;
            }
            if (++ticks % 1000 == 0)
                QCoreApplication::processEvents();
            QVERIFY2(ticks < 40'000, qPrintable(QString::number(top, 'f')));
        }
        QVERIFY(grabbed);
        QVERIFY(highest < -100'000'000);

        // Back on the floor, one life less, and seen there.
        QCOMPARE(int(form.Lives), 9);
        QCOMPARE(form.shpBall.top(), 7430.0f);
        QVERIFY(game.playing());
        const runtime::Box &ball = form.shpBall.box();
        QVERIFY(lightPixelsIn(game.shown(), QRectF(ball.left, ball.top, ball.width, ball.height)) > 500);
    }
};

QTEST_MAIN(ReliabilityTest)
#include "tst_reliability.moc"
