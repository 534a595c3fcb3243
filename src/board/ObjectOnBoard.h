#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DragHandler.h"
#include "engine/Vector3.h"
#include "state/Data.h"

namespace quorvane {

class Animator;
class BoardManager;
class Camera;
class Element;
class Image;
class ParticleEffect;
class Text;

// The view of one spot's piece, attached to the spot's piece element and bound to its spot for the whole
// run. While shown it pays the piece's coin pops; it handles the player's drag from pick-up to the drop
// on a spot or on the delete target.
class ObjectOnBoard : public Component, public DragHandler {
  public:
    // Tier shown; Data::EMPTY_SPOT while hidden.
    int32_t tier = Data::EMPTY_SPOT;
    // Snap distance in board units: a release this close to a spot's anchor is offered to that spot.
    float DistanceToMove = 0.6f;
    // The main camera, turning pointer positions into board positions.
    Camera* cam = nullptr;
    // Grab offset of the current drag.
    Vector3 offset;
    // The element whose draw order layers the piece (2 at rest, 4 while a merge is revealed, 5 dragged).
    Element* canvas = nullptr;
    // The spot holder's animation controller ("Merge", "CoinsPop", "Entry"; float parameter "Speed").
    Animator* anim = nullptr;
    // Played at each coin pop.
    ParticleEffect* coinParticles = nullptr;
    // Played when a merge is revealed.
    ParticleEffect* mergeParticles = nullptr;
    // Where the hint hand points at this piece.
    Element* helpingHandSpot = nullptr;
    // The piece's picture.
    Image* imageSprite = nullptr;
    // See-through copy of the picture that stays at the resting position.
    Image* transparentImage = nullptr;
    // Glare shown on special pieces.
    Image* specialGlare = nullptr;
    // The two halves shown during a merge; both sit under one group.
    Image* merge1 = nullptr;
    Image* merge2 = nullptr;
    // Rim pictures of a normal and of a special piece, with the tint each is drawn in (pictures are white).
    std::string roundDefault = "ring";
    std::string roundGold = "ring";
    Color roundDefaultTint{0.85f, 0.86f, 0.95f, 1};
    Color roundGoldTint{1.00f, 0.80f, 0.25f, 1};
    // The element the rim pictures are drawn on.
    Image* roundImage = nullptr;
    // Text of the coin pop.
    Text* earningTxt = nullptr;
    // The tier badge's text; its parent is the badge.
    Text* tierTxt = nullptr;
    // A drag of this piece is under way.
    bool isBeingDragged = false;
    // The piece is inside its merge animation.
    bool isBeingMerged = false;
    // The shown piece is special.
    bool isSpecial = false;
    // Spot index of this view, set by the scene.
    int32_t objectPos = -1;
    // Time since the last coin pop.
    float secondsSinceEarning = 0;
    // The animation system's identifier of the parameter "Speed".
    static const int Speed;

    // Draw orders of the piece.
    static constexpr int ORDER_REST = 2;
    static constexpr int ORDER_REVEAL = 4;
    static constexpr int ORDER_DRAGGED = 5;
    // How far above its piece the tier badge draws: the hint hand draws between the two, over the
    // pieces at rest and under every badge.
    static constexpr int BADGE_LIFT = 2;
    // Distance in board units from the delete target below which a release deletes the piece.
    static constexpr float DELETE_DISTANCE = 0.3f;
    // Seconds a piece slides back to its resting position.
    static constexpr float SLIDE_BACK_SECONDS = 0.2f;

    // Takes the scene's camera and starts hidden (the created notice).
    void Awake() override;
    // Draws the first wait before a pop, spreading the pops of different pieces.
    void Start() override;
    // Pays a coin pop each time the pop interval has passed (shorter while a boost runs).
    void Update(float deltaTime) override;
    // A piece hidden while held over the delete target no longer holds it ready.
    void OnDisable() override;

    // Shows the piece of tier `tierPar`.
    void SetUp(int32_t tierPar, bool special);
    // Hides the piece.
    void DisableObject();
    // Shows the piece, its see-through image and badge again without changing what they show.
    void EnableObject();
    // Hides the piece and leaves only its see-through image, showing `tierPar`.
    void SetOnlyTransparent(int32_t tierPar);
    // Dresses the merge images for a merge into `tierPar` and plays "Merge".
    void SetMergeImages(int32_t tierPar);
    // Shows or hides the merge images.
    void EnableMergeImages(bool enable);
    // Sets the piece's draw order, and its badge's above it.
    void SetDrawOrder(int order);

    // The piece's own position (world), and where it rests (its holder's position).
    Vector3 Position() const;
    Vector3 RestingPosition() const;
    // Puts the piece at its resting position at once, stopping any slide.
    void PlaceAtRest();

    // Coins of one pop of a piece of `tierPar`: 15 x 2.1^tier in single precision, x5 when special,
    // x1.5 premium, both in double precision.
    static double PopAmount(int32_t tierPar, bool special);
    // The name of the catalogue picture of a tier ("" outside the catalogue).
    static std::string CataloguePicture(int32_t tierPar);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

  private:
    Vector3 PointerBoardPosition(const PointerEvent& event) const;
    // Whether a release at this board position would be taken by the delete target.
    static bool OverDeleteTarget(const BoardManager& board, Vector3 pointer);
    // Tells the board when this drag comes over the delete target or leaves it.
    void SetOverDeleteTarget(bool over);
    // This drag is over the delete target now.
    bool overDeleteTarget = false;
};

}  // namespace quorvane
