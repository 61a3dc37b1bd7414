// Device tools.
