// Placeholder until the control schemes land.
