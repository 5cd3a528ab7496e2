#pragma once
// The central game state: progress through matches, stages and tournaments, the wardrobe and shop,
// the statistics screen, the consent notice and the rewards. Its operations live in the folders of
// their subsystems (flow, shop, menus); this is the one declaration they share.

#include "game/core/EngineKinds.h"
#include "game/core/MatchEvents.h"
#include "game/shop/Economy.h"

class AdManager;
class Example;
class UI_Script;
class CamController;
class BallController;
class PlayersController;
class EnemyController;

// No address of its own: the privacy policy ships with the game (kPrivacyPolicyPage) and reads offline; a
// configured address replaces it.
inline constexpr const char* kPrivacyPolicyUrl = "";
inline constexpr const char* kPrivacyPolicyPage = "privacy-policy.html";

class GameController : public platform::Component {
  public:
    GameController();

    // ---- Other components -------------------------------------------------------------------------
    AdManager* ADSC = nullptr;
    Example* VibrSc = nullptr;
    UI_Script* UISC = nullptr;
    CamController* CMSC = nullptr;
    BallController* BCSC = nullptr;
    std::vector<PlayersController*> PCSCbox;  // home slots 0..4
    std::vector<EnemyController*> EnemySCbox; // opponent slots 0..4

    // ---- Match and tournament state ---------------------------------------------------------------
    int EnemyInt = 0;         // opponents still in play; 5 after every field reset
    int PlayerInt = 0;        // home characters still in play; 5 after every field reset
    bool WINBool = false;     // the current match is won
    bool LoseBool = false;    // the current match is lost
    bool RestartBool = false; // a field reset is running
    int EnemyUklonInt = 0;    // opponent dodges since the last opponent knock-out
    int Zvuk = 1;             // sound setting: 1 on, 0 off

    // ---- What the front ends read (scene::GameReadout); nothing in the game reads it back --------
    int MatchClockSeconds = 0; // what the match clock shows, 0 to 59:59
    match::EventLog Happened;  // this frame's releases, knock-outs, dodges and misses

    // ---- Per-level tables, indexed by Lvl (entry 0 unused) ----------------------------------------
    std::vector<std::string> TournamentNameTextBox;
    std::vector<std::string> StageNameTextBox;
    std::vector<int> ChanseDodgeIntBox;       // the dodge number of the level, at least 3
    std::vector<float> RandomXAccuracyMINbox; // bounds of the sideways miss of an opponent throw
    std::vector<float> RandomXAccuracyMAXbox;

    // ---- Other tables -----------------------------------------------------------------------------
    std::vector<std::string> TeamEnemyNameBox;
    std::vector<const platform::Material*> MaterialBox;       // body material of each team colour
    std::vector<const platform::Material*> WearMaterialBox1;  // first garment material of each colour
    std::vector<const platform::Material*> WearMaterialBox2;  // second garment material of each colour
    std::vector<const platform::Picture*> TeamPanelPlayerBox; // team-panel picture of each team colour
    std::vector<const platform::Picture*> TeamPanelEnemyBox;
    std::vector<platform::Image*> ScoreTextColorBox;        // only their colours tint the score texts
    std::vector<const platform::Material*> StaiumColor1Box; // stadium materials of each stadium colour
    std::vector<const platform::Material*> StaiumColor2Box;
    std::vector<const platform::Material*> StaiumColor3Box;
    std::vector<platform::MeshDisplay*> StaiumColor1; // the stadium's renderers
    std::vector<platform::MeshDisplay*> StaiumColor2;
    std::vector<platform::MeshDisplay*> StaiumColor3;

    // ---- Match and result texts -------------------------------------------------------------------
    platform::Text* PlayerScoreText = nullptr;
    platform::Text* EnemyScoreText = nullptr;
    platform::Text* TournamentNameText = nullptr;
    platform::Text* StageNameText = nullptr;
    platform::Text* GameNumberText = nullptr;
    platform::Text* GameNumberTextSemiWin = nullptr;
    platform::Text* TeamNamePanelText = nullptr;
    platform::Text* TeamNameSemiWinText = nullptr;
    platform::Text* TeamEnemyNameText = nullptr;
    platform::Text* TimeText = nullptr;
    platform::Text* WinOrLooseText = nullptr;
    platform::Text* TournamentNameTextFullWin = nullptr;
    platform::Text* TeamNamePanelText2 = nullptr;
    platform::Text* FinalWinTeamName = nullptr;
    platform::Text* FinalNameTournament = nullptr;
    platform::Text* StatsTeamName = nullptr;
    platform::Text* MoneyText = nullptr;

    // ---- Panels, medals and fireworks -------------------------------------------------------------
    platform::Image* TeamPanelPlayer = nullptr;
    platform::Image* TeamPanelEnemy = nullptr;
    std::vector<platform::GameObject*> PlayerCnobeY; // one score marker per match won in the stage
    std::vector<platform::GameObject*> EnemyCnobeY;
    platform::GameObject* Medal1 = nullptr;
    platform::GameObject* Medal2 = nullptr;
    platform::GameObject* Medal3 = nullptr;
    platform::GameObject* Palka1 = nullptr;
    platform::GameObject* Palka2 = nullptr;
    platform::GameObject* Palka3 = nullptr;
    platform::Image* MedalFone2 = nullptr;
    platform::Image* MedalFone3 = nullptr;
    platform::GameObject* Perek1 = nullptr;
    platform::GameObject* Perek2 = nullptr;
    platform::GameObject* Perek3 = nullptr;
    platform::GameObject* Perek4 = nullptr;
    platform::GameObject* Perek5 = nullptr;
    platform::GameObject* Perek6 = nullptr;
    platform::GameObject* Perek7 = nullptr;
    platform::GameObject* Perek8 = nullptr;
    platform::ParticleEffect* Salut1 = nullptr;
    platform::ParticleEffect* Salut2 = nullptr;
    platform::ParticleEffect* Salut3 = nullptr;
    platform::ParticleEffect* Salut4 = nullptr;
    platform::ParticleEffect* Salut5 = nullptr;
    platform::Transform* WinTarget = nullptr; // the camera's goal after a win

    // ---- Menu -------------------------------------------------------------------------------------
    platform::Animator* MainMenuAnim = nullptr; // every screen is switched through its bool flags
    platform::Button* PlayButton = nullptr;
    platform::InputField* IFtext = nullptr;    // the team-name field
    platform::GameObject* LoadImage = nullptr; // the loading picture

    // ---- Wardrobe: ownership, one flag per item --------------------------------------------------
    std::vector<int> SkinUnlockBox = std::vector<int>(9, 0);
    std::vector<int> ShortsUnlockBox = std::vector<int>(9, 0);
    std::vector<int> ShirtUnlockBox = std::vector<int>(9, 0);
    std::vector<int> ShooseUnlockBox = std::vector<int>(9, 0);
    std::vector<int> HatUnlockBox = std::vector<int>(9, 0);
    std::vector<int> GlovesUnlockBox = std::vector<int>(9, 0);

    // ---- Wardrobe: meshes -------------------------------------------------------------------------
    std::vector<platform::MeshDisplay*> PlayerSkinMesh; // the home bodies that show the skin
    std::vector<platform::MeshDisplay*> PlayerShorsts1; // court garments: ...1/1s take WearMaterialBox1,
    std::vector<platform::MeshDisplay*> PlayerShorsts2; // ...2 take WearMaterialBox2
    std::vector<platform::MeshDisplay*> PlayerShirts1;
    std::vector<platform::MeshDisplay*> PlayerShirts2;
    std::vector<platform::MeshDisplay*> PlayerShoes1;
    std::vector<platform::MeshDisplay*> PlayerShoes2;
    std::vector<platform::MeshDisplay*> PlayerHat1s;
    std::vector<platform::MeshDisplay*> PlayerGloves1;
    std::vector<platform::MeshDisplay*> PlayerShorsts1BB; // the preview characters' twins
    std::vector<platform::MeshDisplay*> PlayerShorsts2BB;
    std::vector<platform::MeshDisplay*> PlayerShirts1BB;
    std::vector<platform::MeshDisplay*> PlayerShirts2BB;
    std::vector<platform::MeshDisplay*> PlayerShoes1BB;
    std::vector<platform::MeshDisplay*> PlayerShoes2BB;
    std::vector<platform::MeshDisplay*> PlayerHat1sBB;
    std::vector<platform::MeshDisplay*> PlayerGloves1BB;
    std::vector<platform::MeshDisplay*> EnemyShorsts1; // the opponents' garments
    std::vector<platform::MeshDisplay*> EnemyShorsts2;
    std::vector<platform::MeshDisplay*> EnemyShirts1;
    std::vector<platform::MeshDisplay*> EnemyShirts2;
    std::vector<platform::MeshDisplay*> EnemyShoes1;
    std::vector<platform::MeshDisplay*> EnemyShoes2;
    std::vector<platform::MeshDisplay*> EnemyHat1s;
    std::vector<platform::MeshDisplay*> EnemyGloves1;

    // ---- Wardrobe: item buttons, by category skin, shorts, shirt, shoes, hat, gloves --------------
    std::vector<platform::Button*> SkinButtonBox1;
    std::vector<platform::Button*> SkinButtonBox2;
    std::vector<platform::Button*> SkinButtonBox3;
    std::vector<platform::Button*> SkinButtonBox4;
    std::vector<platform::Button*> SkinButtonBox5;
    std::vector<platform::Button*> SkinButtonBox6;

    // ---- Purchases --------------------------------------------------------------------------------

    platform::Text* SkinUnlocktText = nullptr; // price displays
    platform::Text* ShortsUnlocktText = nullptr;
    platform::Text* ShirtsUnlocktText = nullptr;
    platform::Text* ShooseUnlocktText = nullptr;
    platform::Text* HatUnlocktText = nullptr;
    platform::Text* GlovesUnlocktText = nullptr;
    std::vector<platform::Button*> SkinButtonBlocker1; // lock covers, shown while the item is locked
    std::vector<platform::Button*> SkinButtonBlocker2;
    std::vector<platform::Button*> SkinButtonBlocker3;
    std::vector<platform::Button*> SkinButtonBlocker4;
    std::vector<platform::Button*> SkinButtonBlocker5;
    std::vector<platform::Button*> SkinButtonBlocker6;
    platform::Button* RandomUnlockButtonSkin1 = nullptr;
    platform::Button* RandomUnlockButtonSkin2 = nullptr;
    platform::Button* RandomUnlockButtonSkin3 = nullptr;
    platform::Button* RandomUnlockButtonSkin4 = nullptr;
    platform::Button* RandomUnlockButtonSkin5 = nullptr;
    platform::Button* RandomUnlockButtonSkin6 = nullptr;
    platform::Button* ShopAdsSkinButtonz1 = nullptr;
    platform::Button* ShopAdsSkinButtonz2 = nullptr;
    platform::Button* ShopAdsSkinButtonz3 = nullptr;
    platform::Button* ShopAdsSkinButtonz4 = nullptr;
    platform::Button* ShopAdsSkinButtonz5 = nullptr;
    platform::Button* ShopAdsSkinButtonz6 = nullptr;
    platform::Button* ShopAdsSkinButtonZeroz1 = nullptr; // shown instead once the category is complete
    platform::Button* ShopAdsSkinButtonZeroz2 = nullptr;
    platform::Button* ShopAdsSkinButtonZeroz3 = nullptr;
    platform::Button* ShopAdsSkinButtonZeroz4 = nullptr;
    platform::Button* ShopAdsSkinButtonZeroz5 = nullptr;
    platform::Button* ShopAdsSkinButtonZeroz6 = nullptr;
    std::vector<platform::Widget*> RectButtonsUnlockBox;   // button row of each garment group
    platform::GameObject* MainRandomazerBlocker = nullptr; // covers the screen while a roulette or meter runs
    platform::Image* ColorRed = nullptr;                   // price colour when it cannot be afforded
    platform::Image* ColorWhite = nullptr;                 // and when it can

    // ---- Win-progress meter -----------------------------------------------------------------------

    std::vector<std::string> UnlockerGroup; // meter names, in the order they are earned
    std::vector<int> UnlockerCategoryGroup = std::vector<int>(5, 0); // by garment group: 1 once open
    platform::Slider* UnlockSlider = nullptr;
    platform::Text* SliderValueText = nullptr;
    std::vector<platform::Slider*> UnlockSliderShop; // the shop's copy of the meter, by garment group
    std::vector<platform::Text*> SliderValueTextShop;
    std::vector<platform::Text*> WinMoreText; // shown while the category is closed
    platform::Image* UnblockImage = nullptr;
    std::vector<const platform::Picture*> UnblockImageBox; // picture of the category being earned

    // ---- Showroom and shop screen -----------------------------------------------------------------
    platform::GameObject* StatsPlayersOn = nullptr;      // the five preview characters
    std::vector<platform::MeshDisplay*> StatsPlayersOff; // court meshes hidden in the showroom
    platform::MeshDisplay* BallMesh = nullptr;
    std::vector<platform::ParticleEffect*> CloudPS;
    platform::Animator* BBanim1 = nullptr;
    platform::Animator* BBanim2 = nullptr;
    platform::Animator* BBanim3 = nullptr;
    platform::Animator* BBanim4 = nullptr;
    platform::Animator* BBanim5 = nullptr;
    std::vector<platform::GameObject*> ShopCategoryPanelBox;  // one panel per category
    std::vector<platform::Button*> ShopCategoryButtonBox;     // the tabs
    std::vector<platform::GameObject*> Kostili;               // the selected tab's marker
    std::vector<platform::GameObject*> CategoryButtonblocker; // covers over closed categories' tabs

    // ---- Statistics screen ------------------------------------------------------------------------
    platform::Text* MatchesText = nullptr;
    platform::Text* WinRateText = nullptr;
    platform::Text* FailRateText = nullptr;
    platform::GameObject* NoStatsText = nullptr;   // shown while the history is empty
    platform::GameObject* PTpanelPrefab = nullptr; // the history row template
    platform::Transform* PtPanelContent = nullptr; // the list the rows are created in
    const platform::Picture* st1Place = nullptr;
    const platform::Picture* st2Place = nullptr;
    const platform::Picture* st3Place = nullptr;
    const platform::Picture* GoldPanel = nullptr;  // row background of a won tournament
    const platform::Picture* OtherPlace = nullptr; // never assigned: the template's own serve
    const platform::Picture* OtherPanel = nullptr;

    // ---- Consent and privacy notice ---------------------------------------------------------------

    platform::GameObject* AgreementMenu = nullptr;
    platform::GameObject* AgreementButtonYes = nullptr; // the unticked box
    platform::GameObject* AgreementButtonNo = nullptr;  // the ticked box
    platform::Button* AgreementButtonOk = nullptr;      // pressable only while ticked
    platform::GameObject* PPpanel = nullptr;            // the privacy panel

    // ==== Start-up and loading =====================================================================
    void onFirstStart() override;  // shows the loading picture
    void onSecondStart() override; // the consent gate
    void LoadGameVoid();
    void InputTextEnd();

    // ==== Level build ==============================================================================
    void LevelBuildVoid();

    // ==== Match start and clock ====================================================================
    void PlayVoid();
    platform::Routine PlayIE();
    platform::Routine TimerIe();
    void ShowClock(int seconds);
    // A match is being played: its clock runs and it is neither won nor lost.
    bool MatchInPlay() const;
    // Notes what just happened for the front ends (MatchEvents.h).
    void Note(match::Happening what, match::Side side, const platform::Transform& where);

    // ==== Results and tournament progression =======================================================
    void WinVoid();
    void NextGameVoid();
    void StageNoThanksVoid();
    void NextLvlVoid();
    void LooseVoid();

    // ==== Field reset ==============================================================================
    void Restart();

    // ==== Wardrobe =================================================================================
    void SkinChangeVoid(int index);
    void ShortshangeVoid(int index);
    void ShirtshangeVoid(int index);
    void ShooseChangeVoid(int index);
    void HatChangeVoid(int index);
    void GlovesChangeVoid(int index);
    void PerepokraskaEnemy();

    // ==== Purchases and roulette ===================================================================
    void SkinUnlocker();
    void ShortsUnlocker();
    void ShirtsUnlocker();
    void ShooseUnlocker();
    void HatsUnlocker();
    void GlovesUnlocker();
    void RandomazerSkin();
    void RandomazerShorts();
    void RandomazerShirt();
    void RandomazerShoose();
    void RandomazerHat();
    void RandomazerGloves();
    platform::Routine SkinUnlockerIE();
    platform::Routine ShortsUnlockerIE();
    platform::Routine ShirtnUnlockerIE();
    platform::Routine ShooseUnlockerIE();
    platform::Routine HatUnlockerIE();
    platform::Routine GlovesUnlockerIE();
    void CostsColorChange();
    // The lock cover a roulette has lit now (shown, and the one draw made unpressable), or null.
    const platform::Button* LitRouletteCover() const;

    // ==== Win-progress meter =======================================================================
    platform::Routine UnlockNachislenieIE();
    platform::Routine AdsUnlockNachislenieIE();
    platform::Routine UnlockVibroIE();
    void UnlockVoidNoThanks();

    // ==== Shop screen ==============================================================================
    void ShopActive();
    void ShopClose();
    void ShopCategoryChangeVoid(int index);

    // ==== Statistics screen ========================================================================
    void StatsActive();
    void StatsClose();

    // ==== Consent and privacy notice ===============================================================
    void AgreementVoidYes();
    void AgreementVoidNo();
    void AgreementVoidOk();
    platform::Routine AgreementBoolIE();
    void AgreementNoOk();
    void OpenPrivacyPolicy();
    void OpenPPpanelVoid();
    void PPpanelClose();

    // ==== Rewarded advertising =====================================================================
    void AdsForGetCoinsPlayMode();
    void AdsForGetCoinsShop();
    void AdsForBoostUnlocking();
    void AdsForReplayGame();
    void AdsReward();

    // ---- Rules shared by the level build, the wardrobe, the shop and the statistics screen --------
    // (built in game/flow)
    // The garment colour 1..8 never combined with an opponent team colour; 0 when none is excluded.
    static int ExcludedWearColor(int enemyColor);
    // The opponent garment rule: the opponents wear garment group 0..4 once it is open, or once the
    // meter earning it is at least half full.
    bool EnemyGarmentShown(int group) const;
    // Adds a row, newest on top, for every history entry from PTloadInt on, until the first gap. A long
    // history gets rows for its newest kHistoryRowsAtOnce entries only: each row costs a few KB, and the
    // older ones are made as the list is scrolled toward its end (AppendOlderHistoryRows).
    void AppendHistoryRows();
    // Adds rows for the next kHistoryRowsAtOnce older entries under the list's last row.
    void AppendOlderHistoryRows();
    static constexpr int kHistoryRowsAtOnce = 32;

    // ---- Showroom garments, shared by the shop and the statistics screen (built in game/shop) -----
    // Switches every home court garment and its opponent twin off; the preview garments stay as they are.
    void SwitchCourtGarmentsOff();
    // Switches on the home court garments that are worn and the opponent garments the opponent garment
    // rule allows; switches nothing off.
    void SwitchCourtGarmentsOnByRules();
    // Shows the court's characters and ball (true), or hides them and shows the five preview characters.
    void ShowCourtCharacters(bool shown);
    // Puts the camera and the nodes it follows on the showroom (true) or back on the court.
    void PlaceShowroomCamera(bool showroom);
    // Starts the preview characters' warm-ups, each with its own clip and rate.
    void StartPreviewWarmUps();

    // ---- Store flushes asked for by the front ends (built in game/shop) ----------------------------
    // True while a purchase roulette runs: its coins are taken but its item is not granted yet.
    bool PurchaseInProgress() const;
    // Before quitting: grants the item each running roulette has highlighted, then flushes the store,
    // so that a purchase is never stored half done.
    void FlushForQuit();
    // On losing focus: flushes the store unless a purchase is in progress, whose grant flushes anyway.
    void FlushForFocusLoss();

    // ==== Own state and operations ================================================================
    // The game keeps these to this component: only its own operations (and the helpers they call in the
    // subsystem files) use them. They are public, as every field is, so that the scene builder can set
    // them up and tests can look.
    // Match and tournament state
    int NuDavaiDavaiVzlamivai = 0; // coins
    int PlayerScore = 0;           // matches won in the current stage
    int EnemyScore = 0;            // matches lost in the current stage
    int GameInt = 0;               // number of the current match in the stage
    int Lvl = 1;                   // level number, 1..40
    int BoInt = 3;                 // matches a side must win to take the stage
    int OlympicGamesInt = 0;       // position in the four-year cycle, 1..4 once loaded
    int YearInt = 0;               // the in-game year, once loaded
    int LoosePodryadInt = 0;       // stages lost since the last tournament won or the last fall-back
    bool GameAutoPlayBool = false; // the next field reset starts the next match at once
    int PlayerColor = 0;           // skin worn by the home team, 0..8
    std::string TeamPlayerName;
    int StadiumColorInt = 0;    // stadium colour of this stage, 0..4
    int StadiumColorIntOld = 0; // and of the stage before
    std::string StageName;      // stage name of the current level
    int RndFlexPlayer1 = 0;     // celebration pose 1..5 of each home slot
    int RndFlexPlayer2 = 0;
    int RndFlexPlayer3 = 0;
    int RndFlexPlayer4 = 0;
    int RndFlexPlayer5 = 0;
    int RndFlexEnemy1 = 0; // celebration pose 1..5 of each opponent slot
    int RndFlexEnemy2 = 0;
    int RndFlexEnemy3 = 0;
    int RndFlexEnemy4 = 0;
    int RndFlexEnemy5 = 0;
    int WinRateInt = 0;    // matches won, all time
    int FailRateInt = 0;   // matches lost, all time
    int PTplace = 0;       // the last placing written to the history
    int PTloadInt = 1;     // the next history entry without a row in the list
    int PTolderInt = 0;    // the newest of the older entries without a row under the list's last (0: none)
    int TournamentInt = 0; // tournaments finished
    std::string TournamentNameString; // display name of the current tournament
    int LvlBil = 0;                   // undo record of the last lost stage: level,
    int LvlPbil = 0;                  // lost-stage count,
    int OlgameIntbil = 0;             // and cycle position before it
    int EnemyColor = 0;               // the opponents' team colour, 0..8
    int EnemyWearColor = 0;           // the opponents' garment colour, 1..8
    // Wardrobe: worn items
    int ShortsColor = 0; // 0 wears nothing, 1..8 the item
    int ShirtsColor = 0;
    int ShooseColor = 0;
    int HatColor = 0;
    int GlovesColor = 0;
    // Purchases
    shop::Economy economy;                           // pay, prices and the meter's length, from the data
    int SkinUnlockCost = shop::Economy{}.firstPrice; // price of the next purchase in each category
    int ShortsUnlockCost = shop::Economy{}.firstPrice;
    int ShirtslockCost = shop::Economy{}.firstPrice;
    int ShooseUnlockCost = shop::Economy{}.firstPrice;
    int HatUnlockCost = shop::Economy{}.firstPrice;
    int GlovesUnlockCost = shop::Economy{}.firstPrice;
    int RandomazerSkin1 = 0; // per category, the item of the most recent draw
    int RandomazerSkin2 = 0;
    int RandomazerSkin3 = 0;
    int RandomazerSkin4 = 0;
    int RandomazerSkin5 = 0;
    int RandomazerSkin6 = 0;
    // Win-progress meter
    int UnlockerInt = 0;   // steps on the category being earned, 0..9
    int UnlockerIndex = 0; // position in UnlockerGroup of that category; 5: all open
    int bolshenepokaz = 0; // 1 once every category is open: the meter screen is skipped
    // Consent and privacy notice
    std::string PrivacyPolicyUrl = kPrivacyPolicyUrl;
    // Rewards
    std::string AdType; // the kind of reward wanted
    // Rewarded advertising
    void UnlockerVoid(); // one step of the win-progress meter
};
