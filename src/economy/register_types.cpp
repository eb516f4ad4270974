namespace zelk {

// The economy's settings assets are static facades, not components; nothing to register yet.
void registerEconomyTypes() {}

}  // namespace zelk
