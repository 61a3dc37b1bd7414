// Shared types of the IDE core.
