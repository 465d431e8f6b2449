#include "form1.h"

#include "runtime/conversions.h"
#include "runtime/keys.h"

using namespace Qt::StringLiterals;
using namespace runtime;

namespace {

// Where a new game puts the ball.
constexpr float StartLeft = 5040;
constexpr float StartTop = 2400;

// The play field. The lines show it, but the ticks keep their own numbers.
constexpr float FloorLine = 8280;
constexpr float LeftWall = 1080;
constexpr float RightWall = 9960;

// After a floor contact the ball's bottom lies 5 twips below the floor line.
constexpr float TopAfterFloorContact = 7430;
constexpr double Rebound = 0.8;

constexpr int SpringyWallStep = 50;
constexpr int NormalWallSpeed = 100;

constexpr int GravityStep = 4;
constexpr int DragStep = 1;

// The hit zones of the ball's box: the left zone stops ZoneInset short of the
// right edge, the right zone starts ZoneInset in from the left edge; they
// overlap in the middle band. The edge zones are EdgeZone wide.
constexpr float ZoneInset = 400;
constexpr float EdgeZone = 200;
constexpr int ZoneThrow = 100;
constexpr int HitSpeed = -100;

constexpr int KeyStep = 50;

const QString GameOverText = u"You have lost... Try again!"_s;
const QString GameOverTitle = u":("_s;
const QString ControlsText = u"Keep the ball in the air! The space bar will start the ball (or you can click GO!!). "
                             "Click on the ball to send it flying, but dont let it touch the ground. Youll lose one "
                             "life every time the ball touches the ground, so be careful! The game will end after "
                             "all 10 lives are lost. You will get one point every time you hit the ball... Hitting "
                             "it closer to the sides will send it flying further! If you're very careful, and hit "
                             "the center, you will get 2 points!!"_s;
const QString ControlsTitle = u"Controls"_s;
const QString AboutText = u"Programmed by Velandor."_s;
const QString AboutTitle = u"Skyvolo!"_s;

} // namespace

Form1::Form1()
{
    initializeComponent();
    connectHandlers();
}

void Form1::Form_Load()
{
    VelocityY = 1;
    VelocityX = 1;
    Score = 0;
    Lives = 10;
}

void Form1::lblGo_Click()
{
    tmrGravity.setEnabled(true);
    tmrVelocity.setEnabled(true);
    tmrMove.setEnabled(true);
    lblGo.setVisible(false);
}

void Form1::AddPoint()
{
    Score += 1;
    lblScore1.setCaption(toText(Score));
}

void Form1::NewGame()
{
    shpBall.setLeft(StartLeft);
    shpBall.setTop(StartTop);
    VelocityX = 0;
    VelocityY = 0;
    Score = 0;
    Lives = 10;
    lblScore1.setCaption(toText(Score));
    lblLives1.setCaption(toText(Lives));
    lblGo.setVisible(true);
    tmrGravity.setEnabled(false);
    tmrVelocity.setEnabled(false);
    tmrMove.setEnabled(false);
}

void Form1::tmrGravity_Timer()
{
    shpBall.setTop(toSingle(double(shpBall.top()) + VelocityY));

    // Floor test: a bottom exactly on the floor line touches it.
    if (toSingle(double(shpBall.height()) + shpBall.top()) >= FloorLine) {
        shpBall.setTop(TopAfterFloorContact);
        VelocityY = toInteger(-(VelocityY * Rebound));
        Lives -= 1;
        lblLives1.setCaption(toText(Lives));
        if (Lives == 0) {
            msgBox(GameOverText, MsgBoxStyle::OkOnly, GameOverTitle);
            NewGame();
        }
    }

    // Wall test, at any height: the walls have no top.
    if (shpBall.left() < LeftWall) {
        if (mnuOptionsWallsSpring.checked())
            VelocityX += SpringyWallStep;
        else if (mnuOptionsWallsNormal.checked())
            VelocityX = NormalWallSpeed;
    } else if (toSingle(double(shpBall.width()) + shpBall.left()) > RightWall) {
        if (mnuOptionsWallsSpring.checked())
            VelocityX -= SpringyWallStep;
        else if (mnuOptionsWallsNormal.checked())
            VelocityX = -NormalWallSpeed;
    }
}

void Form1::tmrMove_Timer()
{
    shpBall.setLeft(toSingle(double(shpBall.left()) + VelocityX));
}

void Form1::tmrVelocity_Timer()
{
    VelocityY += GravityStep;

    // Drag, never past 0.
    if (VelocityX < 0)
        VelocityX += DragStep;
    else if (VelocityX > 0)
        VelocityX -= DragStep;
}

void Form1::Form_MouseDown(int /*button*/, int /*shift*/, float x, float y)
{
    if (lblGo.visible())
        return;

    // Inside the box between two sides of a zone, edges included.
    const auto holds = [&](double zoneLeft, double zoneRight) {
        const double top = shpBall.top();
        return toSingle(zoneLeft) <= x && x <= toSingle(zoneRight) //
            && top <= y && y <= toSingle(top + shpBall.height());
    };
    const double left = shpBall.left();
    const double width = shpBall.width();

    // Left zone: up and to the right.
    if (holds(left, left + width - ZoneInset)) {
        const Integer thrownX = VelocityX + ZoneThrow;
        VelocityY = HitSpeed;
        VelocityX = thrownX;
        AddPoint();
    }
    // Right zone: up and to the left.
    if (holds(left + ZoneInset, left + width)) {
        const Integer thrownX = VelocityX - ZoneThrow;
        VelocityY = HitSpeed;
        VelocityX = thrownX;
        AddPoint();
    }
    // Right edge zone: further to the left.
    if (holds(left + width - EdgeZone, left + width))
        VelocityX -= ZoneThrow;
    // Left edge zone: further to the right.
    if (holds(left, left + EdgeZone))
        VelocityX += ZoneThrow;
}

void Form1::Form_KeyDown(int keyCode, int /*shift*/)
{
    // Space starts play in either state.
    if (keyCode == Key::Space) {
        tmrGravity.setEnabled(true);
        tmrVelocity.setEnabled(true);
        tmrMove.setEnabled(true);
        lblGo.setVisible(false);
    }
    if (lblGo.visible())
        return;

    if (keyCode == Key::letter('P')) {
        tmrMove.setEnabled(false);
        tmrVelocity.setEnabled(false);
        tmrGravity.setEnabled(false);
        lblGo.setVisible(true);
    }
    if (keyCode == Key::letter('W'))
        VelocityY -= KeyStep;
    if (keyCode == Key::letter('S'))
        VelocityY += KeyStep;
    if (keyCode == Key::letter('D'))
        VelocityX += KeyStep;
    if (keyCode == Key::letter('A'))
        VelocityX -= KeyStep;
}

void Form1::mnuFileNew_Click()
{
    NewGame();
}

void Form1::mnuFileExit_Click()
{
    end();
}

void Form1::mnuHelpControls_Click()
{
    msgBox(ControlsText, MsgBoxStyle::OkOnly, ControlsTitle);
}

void Form1::mnuHelpAbout_Click()
{
    msgBox(AboutText, MsgBoxStyle::OkOnly, AboutTitle);
}

void Form1::mnuOptionsWallsNormal_Click()
{
    mnuOptionsWallsNormal.setChecked(true);
    mnuOptionsWallsSpring.setChecked(false);
}

void Form1::mnuOptionsWallsSpring_Click()
{
    mnuOptionsWallsNormal.setChecked(false);
    mnuOptionsWallsSpring.setChecked(true);
}

void Form1::mnuOptionsBackroundGfx_Click()
{
    setPicture(imgPurp.picture());
}

void Form1::mnuOptionsBackroundFlare_Click()
{
    setPicture(imgFlare.picture());
}

void Form1::mnuOptionsBackroundSun_Click()
{
    setPicture(imgSun.picture());
}

void Form1::mnuOptionsBackroundBlack_Click()
{
    setPicture(imgBlack.picture());
}

void Form1::mnuOptionsBallWhite_Click()
{
    shpBall.setFillColor(White);
    shpBall.setBorderColor(Black);
}

void Form1::mnuOptionsBallBlack_Click()
{
    shpBall.setFillColor(Black);
    shpBall.setBorderColor(White);
}
