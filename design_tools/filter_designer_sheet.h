#pragma once
// "Glorvanic Filter": the filter designer sheet. Its first page edits the
// settings of a filter design, runs the design and lists the poles and
// part values, and asks for the designed circuit to be placed; the second
// holds the formula calculators. The sheet works on copies that its caller
// hands in, and hands them back whatever button ended it: the caller
// decides what to keep.

#include <cstdint>
#include <string>

#include "design_tools/glorvanic_filter_property_page2.h"
#include "design_tools/records/electronic_formulars.h"
#include "design_tools/records/glorvanic_filter.h"
#include "platform/property_sheet.h"

class TCMasterGlorvanicFilterPropertySheet;

class TCGlorvanicFilterPropertyPage1 final : public vel::TCPropertyPage {
 public:
  enum : int {
    kTemplate = 253,
    // Approximation radios, in the record's order.
    kButterworth = 1371,
    kChebyshev = 1374,
    kBessel = 1375,
    kElliptic = 1376,
    kGaussian = 1377,
    kInverseChebyshev = 1392,
    // Filter type radios.
    kLowPass = 1372,
    kBandPass = 1378,
    kBandReject = 1379,
    kHighPass = 1380,
    kNotch = 1393,
    // Method radios.
    kTwoPoleOpAmp = 1384,
    kEqualRCOpAmp = 1385,
    kLadderCLC = 1386,
    kLadderLCL = 1387,
    kStateVariable = 1394,
    kLeapFrog = 1395,
    kGyrator = 1396,
    kNegativeResistor = 1397,
    // Lists and boxes.
    kPoleZeros = 1391,
    kComponentValues = 1390,
    kFrequency = 1130,
    kBandwidth = 1131,
    kOrder = 1132,
    kScalingCapacitance = 1133,
    kScalingResistance = 1134,
    kActiveRipple = 1135,
    kPassiveRipple = 1402,
    // Buttons.
    kCreateFilter = 1388,
    kPlaceFilter = 1399,
    kEditPlaceFilter = 1400,
  };
  static constexpr const char* kCaption = "Design and Place Filter";
  static constexpr int kApproximationRadios[] = {kButterworth, kChebyshev,        kBessel,
                                                 kElliptic,    kGaussian,         kInverseChebyshev};
  static constexpr int kTypeRadios[] = {kLowPass, kBandPass, kBandReject, kHighPass, kNotch};
  static constexpr int kMethodRadios[] = {kTwoPoleOpAmp, kEqualRCOpAmp, kLadderCLC, kLadderLCL,
                                          kStateVariable, kLeapFrog,    kGyrator,   kNegativeResistor};
  // The choices the program has no design for: disabled in the form.
  static constexpr int kDisabledRadios[] = {kElliptic,       kInverseChebyshev, kBandPass, kBandReject, kNotch,
                                            kStateVariable,  kLeapFrog,         kGyrator,  kNegativeResistor};

  TCGlorvanicFilterPropertyPage1() : TCPropertyPage(kTemplate, kCaption) {}

  void DoDataExchange(vel::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  void OnCommand(int id) override;

  // The boxes read (false, the filter unchanged, when one holds no value),
  // then the page's values copied into the filter.
  bool StoreSettings();
  // The filter's settings into the page's values, then the lists, the
  // ripple list, the enables and the boxes.
  void FormatPoleZeroList();
  // Which boxes are writable and whether the passive ripple list is
  // enabled, from the page's type, method and approximation.
  void SetEnables();
  void OnCreateFilter();
  void OnPlaceFilter() { PlaceWith(1); }
  void OnEditPlaceFilter() { PlaceWith(2); }

  void SetSheet(TCMasterGlorvanicFilterPropertySheet* sheet) { sheet_ = sheet; }
  int32_t GetPlaceRequest() const { return placeRequest_; }

  TCGlorvanicFilter Filter;

 private:
  // The values shown in the boxes.
  struct Values {
    double bandwidth = 1.0;
    double frequency = 0.15915494309189535;
    int32_t order = 1;
    int32_t type = 0;
    int32_t method = 0;
    int32_t approximation = 0;
    double scalingCapacitance = 1.0;
    double scalingResistance = 1.0;
    double activeRipple = 1.0;
  };
  void PlaceWith(int32_t request);
  void FillLists();
  void FillRippleList();

  TCMasterGlorvanicFilterPropertySheet* sheet_ = nullptr;
  int32_t placeRequest_ = 0;
  Values values_;
  // After a failed design the record still holds the parts of an earlier
  // one beside poles that may be new: such parts are not shown as if they
  // belonged to those poles.
  bool partsShown_ = true;
};

class TCMasterGlorvanicFilterPropertySheet final : public vel::TCPropertySheet {
 public:
  static constexpr const char* kCaption = "Glorvanic Filter";
  TCMasterGlorvanicFilterPropertySheet();

  // The copies into the pages, the start page from the last-page setting,
  // the modal run, then the pages' copies and the place request back
  // whatever ended it.
  int DoModal() override;

  TCGlorvanicFilterPropertyPage1& Page1() { return page1_; }
  TCGlorvanicFilterPropertyPage2& Page2() { return page2_; }
  int32_t GetPlaceRequest() const { return placeRequest_; }

  TCGlorvanicFilter Filter;
  TCElectronicFormulars Formulars;

 private:
  TCGlorvanicFilterPropertyPage1 page1_;
  TCGlorvanicFilterPropertyPage2 page2_;
  int32_t placeRequest_ = 0;
};

// Gives the schematic documents their "Glorvanic Filter" sheet.
void InstallFilterDesigner();
