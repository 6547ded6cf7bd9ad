// Placeholder translation unit for an object library with no sources yet.
