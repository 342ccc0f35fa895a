#pragma once
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"
#include "game/road/SkyMaterial.hpp"

namespace rf {

// The race scene's look and its endless road. At start it switches on the
// chosen environment (light, sky, ambient colour, snow, start road); later
// each ResetTrack() places one new segment 896 units beyond the one the
// player has just left, in the environment's pattern.
class Track_Genrator : public Behaviour {
 public:
  RF_TYPE_NAME(Track_Genrator)
  static Ref<Track_Genrator> _instance;

  bool isCity = false;
  bool isSnow = false;
  bool isDessert = false;
  std::vector<Template> cityPatches;
  std::vector<ObjRef> startcityenv;
  std::vector<Template> snowPatches1;
  std::vector<Template> snowPatches2;
  std::vector<Template> snowPatches3;  // feature segments: at least two
  std::vector<ObjRef> startsnowenv;
  std::vector<Template> desertPatches1;
  std::vector<Template> desertPatches2;
  std::vector<Template> desertPatches3;
  std::vector<Template> desertPatches4;
  std::vector<Template> desertPatches5;  // feature segments: at least two
  std::vector<ObjRef> startdesertenv;
  ObjRef snowParicales;
  SkyMaterial SkyboxDesert, SkyboxCity, SkyboxSnow;
  ObjRef CityDirectionalLight, DesertDirectionalLight, SnowDirectionalLight;

  Track_Genrator();
  void onStarted() override;
  void reflect(FieldVisitor& v) override;

  // Places the next road segment; called by PlayerMove on leaving a "trackreset" volume.
  void ResetTrack();

  // The segment placed by the last ResetTrack (empty when it placed none).
  GameObject* lastPlaced() const { return lastPlaced_.get(); }

 private:
  void setUpEnvironment(int env);
  void switchLights(bool desert, bool snow, bool city);
  void placePlainOrFeature(const std::vector<const std::vector<Template>*>& plainSets,
                           const std::vector<Template>& featureSet);
  void place(const Template& segment);
  int drawIndex(size_t count);

  float distance = 0.0f;   // 896 once an environment is set up
  int emptyGenerated = 0;  // plain segments in the current run, 0..4
  int RandomFromTwoEmpty = 0;
  int oncegenratedNum = 0;  // last feature index; 0 at race start
  ObjRef lastPlaced_;
};

}  // namespace rf
