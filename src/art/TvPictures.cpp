/*
 * Joins the catalogue's tier numbers to the code that draws each set. Registering gives the
 * picture book one closure per tier; when the book calls it with a canvas, control comes back to
 * Paint, which looks the tier up in a table and runs its painter.
 */
#include "art/TvPictures.h"

#include <array>
#include <cstddef>

#include "art/CosmicSets.h"
#include "art/FutureSets.h"
#include "art/Pen.h"
#include "art/RetroSets.h"
#include "art/VintageSets.h"
#include "content/TvCatalogue.h"

namespace quorvane {

namespace {

using art::CosmicSets;
using art::FutureSets;
using art::RetroSets;
using art::VintageSets;
using SetPainter = void (*)(art::Pen&);

// The index is the tier counted from 0, so the order must follow the catalogue: tier 10 is
// AvocadoSet. Too many entries do not compile, but too few would leave null pointers at the end,
// so a new tier needs its painter here.
constexpr std::array<SetPainter, TvCatalogue::COUNT> PAINTERS = {
    VintageSets::CrystalBox,    VintageSets::WalnutCabinet,  VintageSets::DecoArch,
    VintageSets::TwinKnob,      VintageSets::BakeliteBubble, VintageSets::RabbitEars,
    VintageSets::HairpinDeluxe, VintageSets::SpaceBall,      VintageSets::ColorConsole,
    VintageSets::SunnyPortable, RetroSets::AvocadoSet,       RetroSets::DiscoCube,
    RetroSets::VideoCombo,      RetroSets::PixelMonitor,     RetroSets::PocketTele,
    RetroSets::SilverCrt,       RetroSets::BigBlackTube,     RetroSets::ProjectionBox,
    RetroSets::FlatLcd,         RetroSets::PlasmaWall,       FutureSets::CurvedScreen,
    FutureSets::SmartFrame,     FutureSets::OledWall,        FutureSets::RollUpScreen,
    FutureSets::HoloProjector,  FutureSets::GlassPanel,      FutureSets::FloatingRing,
    FutureSets::HoverDrone,     FutureSets::OracleOrb,       FutureSets::RobotBuddy,
    CosmicSets::NeonPrism,      CosmicSets::DreamCloud,      CosmicSets::ChronoGear,
    CosmicSets::EnergyCore,     CosmicSets::QuantumPortal,   CosmicSets::HyperCube,
    CosmicSets::NebulaWindow,   CosmicSets::GalaxyScreen,    CosmicSets::EventHorizon,
    CosmicSets::StarVision,
};

}  // namespace

void TvPictures::Paint(int tier, Canvas& canvas) {
    // A tier outside the table leaves the canvas as it was.
    if (tier < 0 || tier >= TvCatalogue::COUNT)
        return;
    art::Pen pen(canvas);
    PAINTERS[static_cast<size_t>(tier)](pen);
    pen.Finish();
}

void TvPictures::RegisterAll(PictureBook& book) {
    for (int tier = 0; tier < TvCatalogue::COUNT; ++tier) {
        // The tier is captured by value, because the closure is called after the loop's variable
        // is gone.
        book.RegisterPicture(
            TvCatalogue::PictureName(tier), [tier](Canvas& canvas) { Paint(tier, canvas); }, SIZE, SIZE);
    }
}

}  // namespace quorvane
