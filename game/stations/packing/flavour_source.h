#pragma once

/// The flavour picked at the fryer, as the packing station reads it. The fryer's static
/// is not in this build yet: until it is, every packet is filled with flavour 0.
inline int chosenFlavour() { return 0; }
