#pragma once

namespace game {

/// Makes the energy displays, the pre-level gate, free energy and the out-of-energy banner known to
/// content files.
void RegisterEnergyTypes();

}  // namespace game
