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
// gather in between.
constexpr int EventsBetweenPaints = 4096;

// The ball's box at start and in every new game.
constexpr float StartLeft = 5040;
constexpr float StartTop = 2400;
constexpr float BallWidth = 975;
constexpr float BallHeight = 855;

// The play field, in twips.
constexpr double LeftWall = 1080;
constexpr double RightWall = 9960;
constexpr double FloorLine = 8280;
constexpr double ClientWidth = 11040;
constexpr double ClientHeight = 8850;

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

// Every item of the menu bar, for the check marks.
const runtime::MenuItem Form1::*const AllMenuItems[] = {
    &Form1::mnuFile,
    &Form1::mnuFileNew,
    &Form1::mnuFileExit,
    &Form1::mnuOptions,
    &Form1::mnuOptionsWalls,
    &Form1::mnuOptionsWallsNormal,
    &Form1::mnuOptionsWallsSpring,
    &Form1::mnuOptionsBackround,
    &Form1::mnuOptionsBackroundGfx,
    &Form1::mnuOptionsBackroundFlare,
    &Form1::mnuOptionsBackroundSun,
    &Form1::mnuOptionsBackroundBlack,
    &Form1::mnuOptionsBall,
    &Form1::mnuOptionsBallWhite,
    &Form1::mnuOptionsBallBlack,
    &Form1::mnuHelp,
    &Form1::mnuHelpControls,
    &Form1::mnuHelpAbout,
};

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
        QTest::sendKeyEvent(QTest::Click, game.form.clientArea(), event.key, event.text, event.modifiers);
        break;
    case Event::ClickGo:
        game.clickGo();
        break;
    case Event::Menu:
        (game.form.*MenuCommands[event.command].item).action()->trigger();
        break;
    }
}

// What the rules compare from one event to the next.
struct State
{
    explicit State(const Form1 &form)
        : velocityY(form.VelocityY)
        , velocityX(form.VelocityX)
        , score(form.Score)
        , lives(form.Lives)
        , left(form.shpBall.left())
        , top(form.shpBall.top())
        , playing(!form.lblGo.visible())
        , picture(form.picture())
        , fill(form.shpBall.fillColor())
        , border(form.shpBall.borderColor())
    {
    }

    int velocityY;
    int velocityX;
    int score;
    int lives;
    float left;
    float top;
    bool playing;
    runtime::Picture picture;
    runtime::Color fill;
    runtime::Color border;
};

bool isWhole(float value)
{
    return std::isfinite(value) && std::trunc(value) == value;
}

bool inRange(int counter)
{
    return counter >= Integer::Min && counter <= Integer::Max;
}

// The first rule that the game breaks after `event`, or an empty text.
QString brokenRule(const Form1 &form, const Event &event, const State &before, const State &after,
                   bool gameOver)
{
    const bool timersOff = !form.tmrGravity.enabled() && !form.tmrVelocity.enabled() && !form.tmrMove.enabled();
    const bool timersOn = form.tmrGravity.enabled() && form.tmrVelocity.enabled() && form.tmrMove.enabled();
    if (form.lblGo.visible() ? !timersOff : !timersOn)
        return u"GO! is visible exactly when the three timers are off"_s;

    for (const auto item : AllMenuItems) {
        const runtime::MenuItem &menuItem = form.*item;
        if (menuItem.checked() != menuItem.action()->isChecked())
            return u"a menu item shows its mark: %1"_s.arg(menuItem.caption());
        const bool wallItem = item == &Form1::mnuOptionsWallsNormal || item == &Form1::mnuOptionsWallsSpring;
        if (menuItem.checked() && !wallItem)
            return u"only the wall items carry a mark, not %1"_s.arg(menuItem.caption());
    }
    if (form.mnuOptionsWallsNormal.checked() == form.mnuOptionsWallsSpring.checked())
        return u"exactly one of Normal and Springy carries the mark"_s;

    for (const int counter : { after.velocityY, after.velocityX, after.score, after.lives })
        if (!inRange(counter))
            return u"every counter stays in the 16-bit range"_s;

    if (after.lives < 0 || after.lives > 10)
        return u"Lives lies between 0 and 10"_s;
    if (after.playing && after.lives < 1)
        return u"Lives is at least 1 while the game plays"_s;

    const bool newGame = gameOver || (event.kind == Event::Menu && event.command == NewGameCommand);
    if (after.score != before.score) {
        const bool scored = event.isPress() && before.playing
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
    if (gameOver && (after.playing || after.score != 0 || after.lives != 10))
        return u"the game-over box is followed by a new game"_s;
    if (!before.playing && !newGame
        && (after.velocityY != before.velocityY || after.velocityX != before.velocityX
            || after.left != before.left || after.top != before.top))
        return u"while the game waits only a new game changes the speeds or moves the ball"_s;
    if ((after.left != before.left || after.top != before.top) && event.kind != Event::Tick
        && !(newGame && after.left == StartLeft && after.top == StartTop))
        return u"the ball moves only on ticks, or back to its start in a new game"_s;

    if (form.lblScore1.caption() != QString::number(after.score))
        return u"lblScore1 shows Score"_s;
    if (form.lblLives1.caption() != QString::number(after.lives))
        return u"lblLives1 shows Lives"_s;

    if (form.shpBall.width() != BallWidth || form.shpBall.height() != BallHeight)
        return u"the ball's box stays 975 by 855"_s;
    if (!isWhole(form.shpBall.left()) || !isWhole(form.shpBall.top()))
        return u"the ball's Left and Top stay finite whole twips"_s;

    const MenuCommand *command = event.kind == Event::Menu ? &MenuCommands[event.command] : nullptr;
    if (!(after.picture == before.picture)) {
        if (!command || command->kind != MenuCommand::Background)
            return u"only a background item changes the picture"_s;
    }
    if (command && command->kind == MenuCommand::Background) {
        const runtime::Image &image = command->item == &Form1::mnuOptionsBackroundGfx ? form.imgPurp
            : command->item == &Form1::mnuOptionsBackroundFlare                        ? form.imgFlare
            : command->item == &Form1::mnuOptionsBackroundSun                          ? form.imgSun
                                                                                       : form.imgBlack;
        if (!(form.picture() == image.picture()))
            return u"a background item shows its picture"_s;
    }
    if (after.fill != before.fill || after.border != before.border) {
        if (!command || command->kind != MenuCommand::Ball)
            return u"only a ball item changes the ball's colours"_s;
    }
    if (command && command->kind == MenuCommand::Ball) {
        const bool white = command->item == &Form1::mnuOptionsBallWhite;
        if (after.fill != (white ? runtime::White : runtime::Black)
            || after.border != (white ? runtime::Black : runtime::White))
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
        : m_before(game.form)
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
        if (++m_played % EventsBetweenPaints == 0)
            QCoreApplication::processEvents();

        const State after(game.form);
        QString rule = m_boxFault;
        if (rule.isEmpty() && event.kind == Event::Menu && MenuCommands[event.command].kind == MenuCommand::Help
            && game.boxes.size() != 1)
            rule = u"a Help item shows one box"_s;
        if (rule.isEmpty())
            rule = brokenRule(game.form, event, m_before, after, m_gameOver);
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

        // The box is modal: no tick, key or press reaches the game behind it.
        const State open(game.form);
        const runtime::Box &ball = game.form.shpBall.box();
        game.tick();
        game.key(Qt::Key_W);
        game.key(Qt::Key_P);
        game.press(ball.left + 487, ball.top + 427);
        const State after(game.form);
        if (after.velocityY != open.velocityY || after.velocityX != open.velocityX || after.score != open.score
            || after.lives != open.lives || after.left != open.left || after.top != open.top
            || after.playing != open.playing)
            m_boxFault = u"nothing reaches the game while a box is open"_s;
    }

    State m_before;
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

QString stateText(const Form1 &form)
{
    return u"VelocityY %1, VelocityX %2, Score %3, Lives %4, ball at left %5 top %6, %7"_s.arg(int(form.VelocityY))
        .arg(int(form.VelocityX))
        .arg(int(form.Score))
        .arg(int(form.Lives))
        .arg(form.shpBall.left(), 0, 'f', 1)
        .arg(form.shpBall.top(), 0, 'f', 1)
        .arg(form.lblGo.visible() ? u"waiting"_s : u"playing"_s);
}

// Plays the first `count` events on a fresh game and checks the rules.
std::optional<Fault> firstFault(const std::vector<Event> &events, qsizetype count)
{
    Match match;
    for (qsizetype i = 0; i < count; ++i) {
        const QString rule = match.play(events[i]);
        if (!rule.isEmpty())
            return Fault { i, rule, stateText(match.game.form) };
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
int lightPixelsIn(const QImage &screen, const QRectF &twips)
{
    const QRect area = QRectF(runtime::toPixels(twips.left()), runtime::toPixels(twips.top()),
                              runtime::toPixels(twips.width()), runtime::toPixels(twips.height()))
                           .toAlignedRect()
                           .intersected(screen.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(screen.pixel(x, y)) > 100;
    return count;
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
        QCoreApplication::processEvents();
        QCOMPARE(lightPixelsIn(game.screen(), OpenField), 0);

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
        QCoreApplication::processEvents();
        const runtime::Box &ball = form.shpBall.box();
        QVERIFY(lightPixelsIn(game.screen(), QRectF(ball.left, ball.top, ball.width, ball.height)) > 500);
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
                QCoreApplication::processEvents();
                QCOMPARE(lightPixelsIn(game.screen(), OpenField), 0);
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
        QCoreApplication::processEvents();
        const runtime::Box &ball = form.shpBall.box();
        QVERIFY(lightPixelsIn(game.screen(), QRectF(ball.left, ball.top, ball.width, ball.height)) > 500);
    }
};

QTEST_MAIN(ReliabilityTest)
#include "tst_reliability.moc"
