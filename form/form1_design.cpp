// The stored design of Form1: every setting that the window and its
// controls start with.

#include "form1.h"

using namespace Qt::StringLiterals;
using namespace runtime;

namespace {

// One face in three sizes: 24 for lblGo, 18 for the score and lives labels, and 13.5 for lvlPause.
const Font bigTerminal { .name = u"Terminal"_s, .size = 24, .charset = 255 };
const Font terminal { .name = u"Terminal"_s, .size = 18, .charset = 255 };
const Font smallTerminal { .name = u"Terminal"_s, .size = 13.5, .charset = 255 };

// Gives a label its caption, box and font, with white text and a transparent back.
void design(Label &label, const QString &caption, const Box &box, const Font &font)
{
    label.setCaption(caption);
    label.setBox(box);
    label.setFont(font);
    label.setForeColor(White);
    label.setTransparent(true);
}

// Images are kept hidden: the Backround menu items copy their pictures onto the form with
// setPicture.
void design(Image &image, const Picture &picture, const Box &box)
{
    image.setPicture(picture);
    image.setBox(box);
    image.setVisible(false);
}

} // namespace

void Form1::initializeComponent()
{
    // Loaded once and used twice: as the form's starting picture and as imgPurp's, which the
    // Purple Graphic item puts back.
    const Picture purple = Picture::fromFile(u":/assets/purple.jpg"_s);

    setCaption(u"Skyvolo!"_s);
    // In twips. At 15 twips a pixel, 11040 by 8850 is the 736 by 590 pixels that the bench widgets
    // copy.
    setClientSize(11040, 8850);
    // At 15 twips a pixel, 1995 by 930 places the window at 133, 62, as the bare widget's move
    // does.
    setPlace(1995, 930);
    setBackColor(4325377);
    setPicture(purple);

    // 1 and 15 ms both round up to one tick of the 64 Hz clock: all three tick on every clock tick.
    tmrMove.setInterval(1);
    tmrVelocity.setInterval(15);
    tmrGravity.setInterval(1);

    design(lblGo, u"GO!   <---"_s, { 240, 1800, 3735, 495 }, bigTerminal);
    design(imgBlack, Picture::fromFile(u":/assets/black.jpg"_s), { 360, 6120, 255, 375 });
    imgBlack.setBordered(true);
    design(imgSun, Picture::fromFile(u":/assets/sunrise.jpg"_s), { 360, 5280, 375, 495 });
    design(imgFlare, Picture::fromFile(u":/assets/flare.jpg"_s), { 240, 4440, 615, 495 });
    design(imgPurp, purple, { 240, 3600, 495, 480 });
    design(lvlPause, u"Pause (P)"_s, { 9120, 240, 1815, 615 }, smallTerminal);
    design(lblLives1, u"10"_s, { 1800, 1080, 615, 495 }, terminal);
    design(lblScore1, u"0"_s, { 1800, 360, 1575, 495 }, terminal);
    design(lblLives, u"Lives:"_s, { 240, 1080, 1335, 615 }, terminal);
    design(lblScore, u"Score:"_s, { 240, 360, 1575, 495 }, terminal);

    // The floor at y 8280 spans the walls at x 1080 and 9960, the same values as FloorLine,
    // LeftWall and RightWall in form1.cpp. The wall lines stop at 3000, but the wall test has no
    // top.
    linFloor.setEnds(1080, 8280, 9960, 8280);
    linFloor.setBorderColor(White);
    Line2.setEnds(9960, 8280, 9960, 3000);
    Line2.setBorderColor(White);
    // The left wall is drawn in the system's window background colour, unlike the white floor and
    // right wall.
    Line1.setEnds(1080, 8280, 1080, 3000);
    Line1.setBorderColor(systemColor(SystemColor::WindowBackground));

    // Matches StartLeft and StartTop. 975 by 855 twips is 65 by 57 pixels, and after a floor
    // contact a top of 7430 puts the bottom at 7430 + 855 = 8285.
    shpBall.setBox({ 5040, 2400, 975, 855 });
    shpBall.setFilled(true);
    shpBall.setFillColor(White);

    mnuFile.setCaption(u"&File"_s);
    mnuFileNew.setCaption(u"&New Game"_s);
    mnuFileExit.setCaption(u"&Exit"_s);
    mnuOptions.setCaption(u"&Options"_s);
    mnuOptionsWalls.setCaption(u"&Walls"_s);
    mnuOptionsWallsNormal.setCaption(u"&Normal"_s);
    // Normal is checked from the start, so the walls send the ball back at speed 100 until Springy
    // is chosen.
    mnuOptionsWallsNormal.setChecked(true);
    mnuOptionsWallsSpring.setCaption(u"&Springy"_s);
    mnuOptionsBackround.setCaption(u"&Backround"_s);
    mnuOptionsBackroundGfx.setCaption(u"&Purple Graphic"_s);
    mnuOptionsBackroundFlare.setCaption(u"Solar &Flare"_s);
    mnuOptionsBackroundSun.setCaption(u"&Sunrise"_s);
    mnuOptionsBackroundBlack.setCaption(u"Pure &Black"_s);
    mnuOptionsBall.setCaption(u"B&all"_s);
    mnuOptionsBallWhite.setCaption(u"&White"_s);
    mnuOptionsBallBlack.setCaption(u"&Black"_s);
    mnuHelp.setCaption(u"&Help"_s);
    mnuHelpControls.setCaption(u"&Controls"_s);
    mnuHelpAbout.setCaption(u"&About"_s);
}

// Connects only the timer ticks and the clicks that have handlers; the Load, key and mouse events
// reach Form1 through its overrides.
void Form1::connectHandlers()
{
    connect(&lblGo, &Label::click, this, &Form1::lblGo_Click);
    connect(&tmrGravity, &Timer::tick, this, &Form1::tmrGravity_Timer);
    connect(&tmrMove, &Timer::tick, this, &Form1::tmrMove_Timer);
    connect(&tmrVelocity, &Timer::tick, this, &Form1::tmrVelocity_Timer);

    connect(&mnuFileNew, &MenuItem::click, this, &Form1::mnuFileNew_Click);
    connect(&mnuFileExit, &MenuItem::click, this, &Form1::mnuFileExit_Click);
    connect(&mnuHelpControls, &MenuItem::click, this, &Form1::mnuHelpControls_Click);
    connect(&mnuHelpAbout, &MenuItem::click, this, &Form1::mnuHelpAbout_Click);

    connect(&mnuOptionsWallsNormal, &MenuItem::click, this, &Form1::mnuOptionsWallsNormal_Click);
    connect(&mnuOptionsWallsSpring, &MenuItem::click, this, &Form1::mnuOptionsWallsSpring_Click);
    connect(&mnuOptionsBackroundGfx, &MenuItem::click, this, &Form1::mnuOptionsBackroundGfx_Click);
    connect(&mnuOptionsBackroundFlare, &MenuItem::click, this, &Form1::mnuOptionsBackroundFlare_Click);
    connect(&mnuOptionsBackroundSun, &MenuItem::click, this, &Form1::mnuOptionsBackroundSun_Click);
    connect(&mnuOptionsBackroundBlack, &MenuItem::click, this, &Form1::mnuOptionsBackroundBlack_Click);
    connect(&mnuOptionsBallWhite, &MenuItem::click, this, &Form1::mnuOptionsBallWhite_Click);
    connect(&mnuOptionsBallBlack, &MenuItem::click, this, &Form1::mnuOptionsBallBlack_Click);
}
