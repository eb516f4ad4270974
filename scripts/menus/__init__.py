"""The menu scenes: the main menu (panels switched by buttons), its exit dialog template and the
loading scene. scripts/make-menu-scenes.py writes them."""
