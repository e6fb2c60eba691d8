// Keeps the host-object library buildable before its first object is declared.
