/*
 * Declares Form1, the game's window, whose members hold all of its state: four Integer counters,
 * the controls, the menu items and the handlers that form1.cpp defines. Controls and menu items
 * are members built with this form or their parent item, so they are constructed in declaration
 * order, each parent before its children. The three timers drive play: tmrVelocity changes the
 * velocities, tmrMove and tmrGravity add them to the ball's left and top, and tmrGravity also
 * tests the floor and walls. Clicks, keys and menu items reach the handlers through
 * connectHandlers and the Form_ overrides.
 */
#pragma once

#include "runtime/form.h"
#include "runtime/image.h"
#include "runtime/integer.h"
#include "runtime/label.h"
#include "runtime/line.h"
#include "runtime/menuitem.h"
#include "runtime/shape.h"
#include "runtime/timer.h"

// The game's one window: the play field with its ball, the score and lives,
// the menu bar, and the handlers of all their events.
class Form1 : public runtime::Form
{
    Q_OBJECT

public:
    Form1();

    // The game counters.
    runtime::Integer VelocityY; // twips per tmrGravity tick, positive downward
    runtime::Integer VelocityX; // twips per tmrMove tick, positive to the right
    // Raised by AddPoint once for each hit zone a click falls in: on the 975-twip ball the zones
    // overlap from left+400 to left+575, so a click there scores 2.
    runtime::Integer Score;
    // Starts at 10. Each floor contact takes one, and at 0 a message box is shown and NewGame
    // restarts.
    runtime::Integer Lives;

    // Controls, in stored order: the first stands in front.
    runtime::Timer tmrMove { this };
    runtime::Timer tmrVelocity { this };
    runtime::Timer tmrGravity { this };
    // While it is shown, play is stopped: Form_MouseDown and every key but Space are ignored.
    runtime::Label lblGo { this };
    runtime::Image imgBlack { this };
    runtime::Image imgSun { this };
    runtime::Image imgFlare { this };
    runtime::Image imgPurp { this };
    runtime::Label lvlPause { this };
    runtime::Label lblLives1 { this };
    runtime::Label lblScore1 { this };
    runtime::Label lblLives { this };
    runtime::Label lblScore { this };
    runtime::Line linFloor { this };
    runtime::Line Line2 { this };
    runtime::Line Line1 { this };
    runtime::Shape shpBall { this };

    runtime::MenuItem mnuFile { this };
    runtime::MenuItem mnuFileNew { &mnuFile };
    runtime::MenuItem mnuFileExit { &mnuFile };
    runtime::MenuItem mnuOptions { this };
    runtime::MenuItem mnuOptionsWalls { &mnuOptions };
    runtime::MenuItem mnuOptionsWallsNormal { &mnuOptionsWalls };
    runtime::MenuItem mnuOptionsWallsSpring { &mnuOptionsWalls };
    runtime::MenuItem mnuOptionsBackround { &mnuOptions };
    runtime::MenuItem mnuOptionsBackroundGfx { &mnuOptionsBackround };
    runtime::MenuItem mnuOptionsBackroundFlare { &mnuOptionsBackround };
    runtime::MenuItem mnuOptionsBackroundSun { &mnuOptionsBackround };
    runtime::MenuItem mnuOptionsBackroundBlack { &mnuOptionsBackround };
    runtime::MenuItem mnuOptionsBall { &mnuOptions };
    runtime::MenuItem mnuOptionsBallWhite { &mnuOptionsBall };
    runtime::MenuItem mnuOptionsBallBlack { &mnuOptionsBall };
    runtime::MenuItem mnuHelp { this };
    runtime::MenuItem mnuHelpControls { &mnuHelp };
    runtime::MenuItem mnuHelpAbout { &mnuHelp };

protected:
    void Form_Load() override;
    void Form_KeyDown(int keyCode, int shift) override;
    void Form_MouseDown(int button, int shift, float x, float y) override;

private:
    void initializeComponent();
    void connectHandlers();

    void AddPoint();
    void NewGame();

    void lblGo_Click();
    void tmrGravity_Timer();
    void tmrMove_Timer();
    void tmrVelocity_Timer();

    void mnuFileNew_Click();
    void mnuFileExit_Click();
    void mnuHelpControls_Click();
    void mnuHelpAbout_Click();

    void mnuOptionsWallsNormal_Click();
    void mnuOptionsWallsSpring_Click();
    void mnuOptionsBackroundGfx_Click();
    void mnuOptionsBackroundFlare_Click();
    void mnuOptionsBackroundSun_Click();
    void mnuOptionsBackroundBlack_Click();
    void mnuOptionsBallWhite_Click();
    void mnuOptionsBallBlack_Click();
};
